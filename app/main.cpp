// Program entry: read the command line, the page and the setup, then build
// the main window from its definition and run, write the setup sheet, or
// only check the page and the setup.

#include <unistd.h>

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

const String Program = "zk-wave-410-settings";

// Every message on standard error has one form: "program: what: why".
void Complain(const String& message) { std::fprintf(stderr, "%s: %s\n", Program.c_str(), message.c_str()); }

enum class TSheetKind { skPdf, skPng };

// What --sheet writes, told by the name it is given.
TSheetKind SheetKindOf(const String& out) {
    const auto dot = out.rfind('.');
    String suffix = dot == String::npos ? String() : out.substr(dot + 1);
    for (char& c : suffix) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (suffix == "pdf") return TSheetKind::skPdf;
    if (suffix == "png") return TSheetKind::skPng;
    throw EFileError(out, 0, "the sheet is written as a PDF (OUT.pdf) or a PNG picture (OUT.png)");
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

// How one start of the program goes, from the command line to the window.
class TStart {
public:
    TStart(int& argc, char** argv)
        : FArgc(argc),
          FArgv(argv),
          FSession(CurrentSession(argc, argv)),
          // What is left for the program is what Qt leaves on the session's
          // platform; a sheet, drawn off screen, sets aside the same, so that
          // a command line that opens the window writes its sheet too.
          FOptions(ParseCommandLine(ProgramArguments(argc, argv, PlatformInUse(FSession)))),
          // Off screen: a sheet, a check, and a start with no display to
          // show the window on, where the page and the setup are still
          // answered whole before that is said.
          FNoDisplay(!FOptions.Sheet && !FOptions.Check && NoDisplay(FSession)),
          FOffscreen(FOptions.Sheet || FOptions.Check || FNoDisplay),
          // Started away from a terminal (from the file manager or the
          // menu), nobody reads standard error: a refusal is shown too.
          FShowRefusals(!FOffscreen && !isatty(STDERR_FILENO) && PlatformInUse(FSession) != "offscreen") {}

    int Run() {
        if (FOptions.Help) {
            std::fputs(HelpText(Program).c_str(), stdout);
            return 0;
        }
        if (!FOptions.Error.empty()) {
            Complain(FOptions.Error);
            std::fputs(UsageText(Program).c_str(), stderr);
            return 2;
        }
        try {
            ReadAhead();
        } catch (const std::exception& e) {
            // The page's fault first: its check may still be running.
            try {
                PageChecked();
            } catch (const std::exception& pageFault) {
                return Refuse(pageFault);
            }
            return Refuse(e);
        }
        NameRuntimeFolder();
        if (FOffscreen) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        else ApplyPlatformChoice(FSession);
        TApplication application(FArgc, FArgv);
        application.SetDesktopFileName(SETTINGS_APP_ID);  // ties the windows to the menu entry and its icon
        try {
            PageChecked();
            Build();
        } catch (const std::exception& e) {
            return Refuse(e);
        }
        if (FOptions.Sheet) return WriteSheet();
        if (FOptions.Check) return FPictureProblems ? 2 : 0;
        if (FNoDisplay) {
            // A picture left out is said as a display would show the page: without it.
            Complain("there is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run it in a desktop session, or under a virtual X server as the README shows.");
            return 1;
        }
        return application.Run();
    }

private:
    // A page or a setup that cannot be used is named in one line, with the
    // line and the fault, and no window opens.
    void ReadAhead() {
        if (FOptions.Page) {
            FPageFile = TDefinitionSource::FromFile(*FOptions.Page);
            // Its form is checked, and its large photo read and decoding,
            // beside what follows: the display's opening, above all.
            FPageForm = FPageFile->PrepareAhead(FOffscreen ? 1.0 : PixelRatioBeforeDisplay());
        }
        if (FOptions.Setup) FSetup = ReadSetupFile(*FOptions.Setup);
        if (FOptions.Sheet) SheetKindOf(*FOptions.Sheet);
    }

    // Throws the page's fault of form, once its check has ended.
    void PageChecked() {
        if (FPageForm.valid()) FPageForm.get();
    }

    void Build() {
        RegisterProgramClasses();
        TDefinitionSource page = FPageFile ? std::move(*FPageFile) : TDefinitionSource::Embedded(MainFormDefinition);
        // The window goes without a picture that cannot be read; a check fails on it.
        page.OnPictureProblem = [this](const String& message) {
            Complain(message);
            ++FPictureProblems;
        };
        Application->CreateForm(MainForm, page);
        // Built, not yet shown: a setup the page refuses opens no window.
        if (FSetup) MainForm->Document().Open(*FOptions.Setup, *FSetup);
    }

    int WriteSheet() {
        try {
            const TPrintPage sheet = SheetPageOf(*MainForm, TodaysDate());
            if (SheetKindOf(*FOptions.Sheet) == TSheetKind::skPng)
                SavePageAsPng(sheet, DefaultPaperSize(), SheetDotsPerInch, *FOptions.Sheet);
            else SavePageAsPdf(sheet, DefaultPaperSize(), *FOptions.Sheet);
            return 0;
        } catch (const std::exception& e) {
            Complain(e.what());
            return 2;
        }
    }

    int Refuse(const std::exception& e) {
        Complain(e.what());
        if (FShowRefusals) ShowRefusal(ShownFault(e));
        return 2;
    }

    // In a message box, on the session's display: with a fresh application
    // where the refusal came before there was one.
    void ShowRefusal(const String& text) {
        std::optional<TApplication> own;
        if (!Application) {
            ApplyPlatformChoice(FSession);
            own.emplace(FArgc, FArgv);
            own->SetDesktopFileName(SETTINGS_APP_ID);
        }
        Application->MessageBox(text + "\n\nThe program cannot start with it, and ends.", "Settings", MB_ICONERROR);
    }

    int& FArgc;
    char** FArgv;
    const TPlatformSession FSession;
    const TCommandLine FOptions;
    const bool FNoDisplay, FOffscreen, FShowRefusals;
    std::optional<TDefinitionSource> FPageFile;
    std::future<void> FPageForm;
    std::optional<TBoardSetup> FSetup;
    int FPictureProblems = 0;
};

}  // namespace

int main(int argc, char** argv) { return TStart(argc, argv).Run(); }
