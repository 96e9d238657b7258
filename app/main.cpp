// Program entry: read the command line and the page, then build the main
// window from its definition and run.

#include <cstdio>
#include <exception>
#include <optional>

#include "app/command_line.h"
#include "app/main_form.h"
#include "toolkit/components/definition_loader.h"
#include "toolkit/core/platform_choice.h"
#include "toolkit/forms/application.h"

int main(int argc, char** argv) {
    const String program = "zk-wave-410-settings";
    // The command line, and a page file's form, are answered before Qt
    // looks for a display: help, usage errors and broken pages need none.
    const TCommandLine options = ParseCommandLine(ProgramArguments(argc, argv));
    if (options.Help) {
        std::fputs(HelpText(program).c_str(), stdout);
        return 0;
    }
    if (!options.Error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), options.Error.c_str(), UsageText(program).c_str());
        return 2;
    }
    std::optional<TDefinitionSource> pageFile;
    try {
        if (options.Page) {
            pageFile = TDefinitionSource::FromFile(*options.Page);
            CheckDefinitionForm(*pageFile);
        }
    } catch (const std::exception& e) {
        // A page that cannot be built is the page author's to fix: one line
        // naming the file, the line and the fault, and no window.
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    const TPlatformSession session = CurrentSession(argc, argv);
    if (NoDisplay(session)) {
        std::fprintf(stderr,
                     "%s: there is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                     "set).\nRun it in a desktop session, or under a virtual X server as the README shows.\n",
                     program.c_str());
        return 1;
    }
    ApplyPlatformChoice(session);
    TApplication application(argc, argv);
    // Ties the windows to the installed menu entry and its icon.
    application.SetDesktopFileName(SETTINGS_APP_ID);
    RegisterProgramClasses();
    try {
        TDefinitionSource page = pageFile ? std::move(*pageFile) : TDefinitionSource::Embedded(MainFormDefinition);
        page.OnPictureProblem = [](const String& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
        application.CreateForm(MainForm, page);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return application.Run();
}
