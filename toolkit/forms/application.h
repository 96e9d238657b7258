#pragma once
// The application object: main window, run loop, idle slot, exception
// report, message boxes. Every window of the program carries the program's
// icon, the pictures embedded as program_icon/*.png (one a size).

#include <deque>
#include <exception>
#include <functional>
#include <memory>

#include "toolkit/forms/form.h"

class QApplication;
class QObject;

using TIdleEvent = std::function<void(TObject* sender, bool& done)>;

// Message box buttons and icons, and the answers.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_SAVEDISCARDCANCEL = 0x8,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_SETFOREGROUND = 0x10000,
    MB_TOPMOST = 0x40000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7, IDSAVE = 20, IDDISCARD = 21 };

// Every message box goes through one seam, so tests can answer without a person.
using TMessageBoxHook = std::function<int(const String& text, const String& caption, unsigned flags)>;

class TApplication : public TComponent {
public:
    // Uses the QApplication that exists, or makes and owns one.
    TApplication();
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    String ClassName() const override { return "TApplication"; }

    // Creates a form: allocates it, stores it in the reference, reads its
    // definition, runs its OnCreate, and only then makes it the main form if
    // there is none yet. Throws EDefinitionError when the definition cannot
    // be read or built; the half-built form, never shown, is destroyed then
    // and the reference left empty.
    template <class F>
    void CreateForm(F*& reference, const TDefinitionSource& definition) {
        F* form = new F(this);
        reference = form;
        try {
            form->LoadDefinition(definition);
        } catch (...) {
            reference = nullptr;
            delete form;
            throw;
        }
        form->DoCreate();
        if (!FMainForm) FMainForm = form;
    }
    // From the embedded definition of that name.
    template <class F>
    void CreateForm(F*& reference, const String& definitionResource) {
        CreateForm(reference, TDefinitionSource::Embedded(definitionResource));
    }

    TForm* MainForm() const { return FMainForm; }
    const String& Title() const { return FTitle; }
    void SetTitle(const String& title) { FTitle = title; }
    // The name of the desktop entry the program is installed under, without
    // ".desktop": desktops match the windows to the entry's name and icon.
    void SetDesktopFileName(const String& name);

    // Shows the main form (in its window state) and runs the event loop
    // until the main form closes. Returns the exit code.
    int Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // One slot, not a list. Raised each time the event queue has emptied,
    // from the main form's first paint on.
    TIdleEvent OnIdle;

    // Shows the error's text in a message box; the program goes on. Boxes
    // come one at a time, after the current event, in the order the errors
    // came; repeats of a waiting report only raise its count.
    void HandleException(std::exception_ptr error);
    int MessageBox(const String& text, const String& caption, unsigned flags);
    TMessageBoxHook MessageBoxHook;

    // Work that can wait until the main form is on screen: each step runs at
    // an idle moment after its first paint (any idle moment while there is
    // no main form), one step a moment, so input is answered in between. A
    // step whose control is gone by then is dropped.
    void WhenIdle(TControlGuard guard, std::function<void()> step);

    // Toolkit plumbing.
    void FormDestroyed(TForm* form);
    // The main form painted for the first time: from now on, idle moments count.
    void MainFormPainted();
    void DoIdle();

private:
    void Initialize();
    std::unique_ptr<QApplication> FQtApplication;
    TForm* FMainForm = nullptr;
    String FTitle;
    bool FTerminated = false;
    bool FIdleArmed = false;
    bool FInIdle = false;
    // One error report waiting for its box.
    struct TErrorReport {
        String Kind;  // the error's type, so equal texts of different errors stay apart
        String Text;
        int Count = 1;
    };
    void ShowReports();
    void PostIdleStep();
    void RunIdleStep();
    struct TIdleStep {
        TControlGuard Guard;
        std::function<void()> Step;
    };
    std::deque<TIdleStep> FIdleSteps;
    bool FMainPainted = false;
    bool FIdleStepPosted = false;
    // Receives the posted steps; going with the application, it takes those still waiting along.
    std::unique_ptr<QObject> FIdleContext;
    std::deque<TErrorReport> FReports;
    bool FReportPosted = false;
    bool FShowingReports = false;
};

extern TApplication* Application;
