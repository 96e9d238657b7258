// The settings program's start-up, stopped at its first idle moment after
// the main window's first paint. Prints the CLOCK_MONOTONIC time then.
//
//   startup_settings                 stops there
//   startup_settings --open-popups   then opens every spot's popup once, as
//                                    its menu entry does, lets each paint and
//                                    closes it, so the peak memory covers them
//   startup_settings --page FILE     the same start-up with the page in FILE

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <future>
#include <optional>

#include "app/main_form.h"
#include "setupctrls/board_highlight.h"
#include "setupctrls/popup_form.h"
#include "toolkit/components/definition_source.h"
#include "toolkit/forms/application.h"

namespace {

void Settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, ms);
}

void OpenEveryPopup() {
    for (int i = 0; i < MainForm->ComponentCount(); ++i) {
        auto* h = dynamic_cast<TBoardHighlight*>(MainForm->Components(i));
        if (!h || h->Lit()) continue;
        h->MenuEntryClick(h);  // opens the group's popup, pinned
        Settle(30);
        for (int j = 0; j < MainForm->ComponentCount(); ++j)
            if (auto* other = dynamic_cast<TBoardHighlight*>(MainForm->Components(j)); other && other->Popup())
                if (other->Popup()->Visible()) other->Popup()->Close();
        Settle(10);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool openPopups = argc > 1 && std::strcmp(argv[1], "--open-popups") == 0;
    const char* pageFile = argc > 2 && std::strcmp(argv[1], "--page") == 0 ? argv[2] : nullptr;
    // As the program does: the page is checked, and its large photo read
    // ahead, while the display opens.
    std::optional<TDefinitionSource> page;
    std::future<void> pageChecked;
    if (pageFile) {
        page = TDefinitionSource::FromFile(pageFile);
        pageChecked = page->PrepareAhead(1.0);
    }
    TApplication application(argc, argv);
    if (pageChecked.valid()) pageChecked.get();
    RegisterProgramClasses();
    if (page) application.CreateForm(MainForm, *page);
    else application.CreateForm(MainForm, MainFormDefinition);
    application.OnIdle = [openPopups](TObject*, bool&) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first_paint_ns=%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        if (!openPopups) std::_Exit(0);
        Application->OnIdle = nullptr;
        QTimer::singleShot(0, [] {
            OpenEveryPopup();
            std::_Exit(0);
        });
    };
    return application.Run();
}
