// Program entry: read the command line, the page and the setup, then build
// the main window from its definition and run, or write the setup sheet.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <optional>
#include <stdexcept>

#include "app/command_line.h"
#include "app/main_form.h"
#include "app/setup_sheet.h"
#include "toolkit/controls/print_page.h"
#include "toolkit/core/platform_choice.h"
#include "toolkit/forms/application.h"

namespace {

enum class TSheetKind { skPdf, skPng };

// What --sheet writes, told by the name it is given.
TSheetKind SheetKindOf(const String& out) {
    const auto dot = out.rfind('.');
    String suffix = dot == String::npos ? String() : out.substr(dot + 1);
    for (char& c : suffix) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (suffix == "pdf") return TSheetKind::skPdf;
    if (suffix == "png") return TSheetKind::skPng;
    throw std::runtime_error(out + ": the sheet is written as a PDF (OUT.pdf) or a PNG picture (OUT.png)");
}

constexpr int SheetDotsPerInch = 150;

// The screen's device pixels to a logical one, as far as it is known before
// the display opens: the scale Qt is told to apply, else none. A picture
// read ahead for another ratio than the screen's is decoded again.
double PixelRatioBeforeDisplay() {
    const char* given = std::getenv("QT_SCALE_FACTOR");
    const double factor = given ? std::atof(given) : 1.0;
    return factor > 0 && factor <= 16 ? factor : 1.0;
}

}  // namespace

int main(int argc, char** argv) {
    const String program = "zk-wave-410-settings";
    // The command line, and a page file's form, are answered whether or not
    // there is a display: help, usage errors and broken pages need none.
    // What is left for the program is what Qt leaves on the session's
    // platform; a sheet, drawn off screen, sets aside the same, so that a
    // command line that opens the window writes its sheet too.
    const TPlatformSession session = CurrentSession(argc, argv);
    const TCommandLine options = ParseCommandLine(ProgramArguments(argc, argv, PlatformInUse(session)));
    if (options.Help) {
        std::fputs(HelpText(program).c_str(), stdout);
        return 0;
    }
    if (!options.Error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), options.Error.c_str(), UsageText(program).c_str());
        return 2;
    }
    // A page or a setup that cannot be used is named in one line, with the
    // line and the fault, and no window opens; the page's fault first.
    std::optional<TDefinitionSource> pageFile;
    std::future<void> pageChecked;
    auto pageRefused = [&pageChecked] {
        try {
            if (pageChecked.valid()) pageChecked.get();
            return false;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return true;
        }
    };
    std::optional<TBoardSetup> setup;
    try {
        if (options.Page) {
            pageFile = TDefinitionSource::FromFile(*options.Page);
            // Its form is checked, and its large photo read and decoding,
            // beside what follows: the display's opening, above all.
            pageChecked = pageFile->PrepareAhead(options.Sheet ? 1.0 : PixelRatioBeforeDisplay());
        }
        if (options.Setup) setup = ReadSetupFile(*options.Setup);
        if (options.Sheet) SheetKindOf(*options.Sheet);
    } catch (const std::exception& e) {
        if (pageRefused()) return 2;
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    NameRuntimeFolder();
    // A sheet is drawn off screen: it needs no display, and shows no window.
    if (options.Sheet) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    else if (NoDisplay(session)) {
        if (pageRefused()) return 2;
        std::fprintf(stderr,
                     "%s: there is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                     "set).\nRun it in a desktop session, or under a virtual X server as the README shows.\n",
                     program.c_str());
        return 1;
    } else ApplyPlatformChoice(session);
    TApplication application(argc, argv);
    if (pageRefused()) return 2;
    // Ties the windows to the installed menu entry and its icon.
    application.SetDesktopFileName(SETTINGS_APP_ID);
    RegisterProgramClasses();
    try {
        TDefinitionSource page = pageFile ? std::move(*pageFile) : TDefinitionSource::Embedded(MainFormDefinition);
        page.OnPictureProblem = [](const String& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
        application.CreateForm(MainForm, page);
        // Built, not yet shown: a setup the page refuses opens no window.
        if (setup) MainForm->OpenSetup(*options.Setup, *setup);
        if (options.Sheet) {
            const TPrintPage sheet = SheetPageOf(*MainForm, TodaysDate());
            if (SheetKindOf(*options.Sheet) == TSheetKind::skPng)
                SavePageAsPng(sheet, DefaultPaperSize(), SheetDotsPerInch, *options.Sheet);
            else SavePageAsPdf(sheet, DefaultPaperSize(), *options.Sheet);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return application.Run();
}
