#include "toolkit/forms/application.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <stdexcept>
#include <typeinfo>

#include "toolkit/controls/accessibility_p.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/forms/app_style_p.h"
#include "toolkit/forms/lazy_icon_p.h"
#include "toolkit/forms/screen.h"

TApplication* Application = nullptr;

namespace {

String ExceptionText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

String ExceptionKind(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return typeid(e).name();
    } catch (...) {
        return String();
    }
}

// The program's icon: the pictures embedded as program_icon/*.png, one a
// size, read when the window system first asks for them (an X11 window
// manager, as each window is made; nobody offscreen or on Wayland).
void InstallProgramIcon() {
    const QDir folder(QStringLiteral(":/resources/program_icon"));
    const QStringList names = folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) return;
    QStringList paths;
    for (const QString& name : names) paths << folder.filePath(name);
    QApplication::setWindowIcon(QIcon(new TLazyIconEngine([paths] {
        QIcon icon;
        for (const QString& path : paths) {
            // Qt's own reader, named: asking the image plugins first costs a
            // millisecond.
            QImageReader reader(path, "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    })));
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {
    if (!QApplication::instance()) throw std::logic_error("TApplication needs a QApplication");
    Initialize();
}

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) {
    // Meanwhile Qt connects to the display and the window's definition is read.
    StartFontSetup();
    if (!QApplication::instance()) FQtApplication = std::make_unique<QApplication>(argc, argv);
    Initialize();
}

void TApplication::Initialize() {
    Application = this;
    SetExceptionReport([](std::exception_ptr error) {
        if (Application) Application->HandleException(error);
    });
    FIdleContext = std::make_unique<QObject>();
    if (!Screen) Screen = new TScreen;
    QApplication::setQuitOnLastWindowClosed(false);
    // Costs nothing until a screen reader asks.
    InstallAccessibility();
    // The page names Windows fonts; let the platform's own sans stand in.
    for (const char* family : {"Tahoma", "Verdana", "MS Sans Serif", "Arial"})
        QFont::insertSubstitution(family, "DejaVu Sans");
    FTitle = QApplication::applicationName().toStdString();
    InstallApplicationStyle();
    // Once for every window of the program, dialogs included.
    InstallProgramIcon();
}

TApplication::~TApplication() {
    FinishFontSetup();
    MarkDestroying();
    DestroyComponents();
    if (Application == this) Application = nullptr;
    delete Screen;
    Screen = nullptr;
}

void TApplication::SetDesktopFileName(const String& name) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(name));
}

int TApplication::Run() {
    FTerminated = false;
    // Qt draws text of its own from here on (menus, title bars): the font
    // set-up under way must be done, or Qt starts a second one beside it.
    FinishFontSetup();
    if (FMainForm) FMainForm->Show();
    if (FTerminated) return 0;
    return QApplication::exec();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (FMainForm) FMainForm->Hide();
    // Not quit(): that asks every window to close first and gives up when one
    // declines, and a form's close box only hides it.
    QApplication::exit(0);
}

void TApplication::FormDestroyed(TForm* form) {
    if (form == FMainForm) FMainForm = nullptr;
}

void TApplication::MainFormPainted() {
    // Zero-time timers posted before the first paint run before it; one
    // posted from the paint runs once the queue has emptied after it.
    QTimer::singleShot(0, QApplication::instance(), [this] { DoIdle(); });
    FMainPainted = true;
    PostIdleStep();
    if (FIdleArmed) return;
    FIdleArmed = true;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, QApplication::instance(),
                         [this] { DoIdle(); });
}

void TApplication::DoIdle() {
    if (!OnIdle || FInIdle) return;
    FInIdle = true;
    bool done = true;
    TIdleEvent handler = OnIdle;  // the handler may empty the slot
    try {
        handler(this, done);
    } catch (...) {
        HandleException(std::current_exception());
    }
    FInIdle = false;
    if (!done && OnIdle) QTimer::singleShot(0, QApplication::instance(), [this] { DoIdle(); });
}

void TApplication::WhenIdle(TControlGuard guard, std::function<void()> step) {
    FIdleSteps.push_back({std::move(guard), std::move(step)});
    // Without a main form there is no first paint to wait for.
    if (FMainPainted || !FMainForm) PostIdleStep();
}

void TApplication::PostIdleStep() {
    if (FIdleStepPosted || FIdleSteps.empty()) return;
    FIdleStepPosted = true;
    QTimer::singleShot(0, FIdleContext.get(), [this] { RunIdleStep(); });
}

void TApplication::RunIdleStep() {
    FIdleStepPosted = false;
    if (FIdleSteps.empty()) return;
    TIdleStep next = std::move(FIdleSteps.front());
    FIdleSteps.pop_front();
    if (next.Guard.Alive()) CallSafely(next.Step);
    PostIdleStep();
}

void TApplication::HandleException(std::exception_ptr error) {
    String kind = ExceptionKind(error);
    String text = ExceptionText(error);
    for (TErrorReport& report : FReports) {
        if (report.Kind == kind && report.Text == text) {
            ++report.Count;
            return;
        }
    }
    FReports.push_back({std::move(kind), std::move(text)});
    // A modal box inside a paint or a Qt callback would run a nested loop
    // there; the reports wait until the current event is done. While a box is
    // up, the loop that shows it picks up what comes meanwhile.
    if (FReportPosted || FShowingReports) return;
    FReportPosted = true;
    QTimer::singleShot(0, QApplication::instance(), [this] { ShowReports(); });
}

void TApplication::ShowReports() {
    FReportPosted = false;
    FShowingReports = true;
    while (!FReports.empty()) {
        TErrorReport report = std::move(FReports.front());
        FReports.pop_front();
        String text = report.Text;
        if (report.Count > 1) text += "\n\n(This error occurred " + std::to_string(report.Count) + " times.)";
        // This runs straight from Qt's event loop: a box that cannot be shown
        // has nowhere to report to, and the reports after it still get theirs.
        try {
            MessageBox(text, FTitle, MB_OK | MB_ICONERROR);
        } catch (...) {
        }
    }
    FShowingReports = false;
}

int TApplication::MessageBox(const String& text, const String& caption, unsigned flags) {
    if (MessageBoxHook) return MessageBoxHook(text, caption, flags);
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(caption));
    // Always plain: a message quotes names from files and pages, and Qt
    // would take one that looks like markup for rich text and render it.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (flags & 0xF) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MB_RETRYCANCEL: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    case MB_SAVEDISCARDCANCEL:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        // Letters of their own, whatever the platform's texts for these
        // buttons have; Esc is Cancel's.
        box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    if (flags & MB_DEFBUTTON2) {
        if ((flags & 0xF) == MB_YESNO) box.setDefaultButton(QMessageBox::No);
        else if ((flags & 0xF) != MB_OK) box.setDefaultButton(QMessageBox::Cancel);
    }
    // Every message stays on top (MB_TOPMOST or not): the program's own
    // popups do, and a message must never be hidden under them.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (box.exec()) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Save: return IDSAVE;
    case QMessageBox::Discard: return IDDISCARD;
    default: return IDOK;
    }
}
