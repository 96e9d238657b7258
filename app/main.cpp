// Program entry: build the main window from its definition and run.

#include <cstdio>
#include <exception>

#include "app/command_line.h"
#include "app/main_form.h"
#include "toolkit/core/platform_choice.h"
#include "toolkit/forms/application.h"

int main(int argc, char** argv) {
    const String program = "zk-wave-410-settings";
    // Help needs no display: it is answered before Qt looks for one.
    if (ParseCommandLine(ArgumentsOf(argc, argv)).Help) {
        std::fputs(HelpText(program).c_str(), stdout);
        return 0;
    }
    ApplyPlatformChoice(argc, argv);
    TApplication application(argc, argv);
    // Ties the windows to the installed menu entry and its icon.
    application.SetDesktopFileName(SETTINGS_APP_ID);
    const TCommandLine options = ParseCommandLine(ArgumentsOf(argc, argv));
    if (!options.Error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), options.Error.c_str(), UsageText(program).c_str());
        return 2;
    }
    RegisterProgramClasses();
    try {
        TDefinitionSource page = options.Page ? TDefinitionSource::FromFile(*options.Page)
                                              : TDefinitionSource::Embedded(MainFormDefinition);
        page.OnPictureProblem = [](const String& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
        application.CreateForm(MainForm, page);
    } catch (const std::exception& e) {
        // A page that cannot be built is the page author's to fix: one line
        // naming the file, the line and the fault, and no window.
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return application.Run();
}
