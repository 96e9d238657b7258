// The end of a run with everything open: closing the main window with every
// popup pinned, the help and the support window showing destroys each
// window once, the option panels that moved into the popups included, and
// Qt has nothing to warn about. The sanitizer build's leak check covers the
// same run when the test program ends.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <map>
#include <vector>

#include "app/main_form.h"
#include "setupctrls/board_highlight.h"
#include "setupctrls/help_form.h"
#include "setupctrls/popup_form.h"
#include "setupctrls/radio_panel.h"
#include "setupctrls/setup_supporter.h"
#include "setupctrls/tech_form.h"
#include "support/real_page.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menus.h"

namespace {

std::vector<String>* Warnings = nullptr;
QtMessageHandler PreviousHandler = nullptr;

void CollectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && Warnings) Warnings->push_back(message.toStdString());
    PreviousHandler(type, context, message);
}

TEST(CleanExit, ClosingTheMainWindowDestroysEveryWindowOnceWithoutAWarning) {
    ParkCursor();
    Application->CreateForm(MainForm, MainFormDefinition);
    std::vector<String> pinned;
    bool helpAndSupportOpen = false;
    bool panelsInPopups = true;
    std::map<QObject*, int> destructions;  // every widget there was at the close
    std::vector<String> warnings;

    // Once the supporter has built its windows and the menus hold their
    // entries: every spot's menu entry, which opens its popup pinned, the
    // help and the support window; then the main window's close.
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        TSetupSupporter* sup = MainForm->SetSup;
        TMenuItem* bar = Page<TMainMenu>("MainMenu1").Items();
        if (Application->OnIdle || !sup->HelpForm || !bar->Find("&Options") || bar->Find("&Options")->Count() == 0)
            return;
        driver.stop();
        for (int i = 0; i < bar->Count(); ++i) {
            TMenuItem* section = bar->Items(i);
            if (section->Caption() != "&Settings" && section->Caption() != "&Options") continue;
            for (int k = 0; k < section->Count(); ++k) section->Items(k)->Click();
        }
        Page<TMenuItem>("Howtousethisprogram1").Click();
        Page<TMenuItem>("TechnicalSupport1").Click();
        helpAndSupportOpen = sup->HelpForm->Widget()->isVisible() && sup->TechForm->Widget()->isVisible();
        for (int i = 0; i < MainForm->ComponentCount(); ++i) {
            if (auto* h = dynamic_cast<TBoardHighlight*>(MainForm->Components(i)))
                if (h->Pinned() && h->Popup()->Widget()->isVisible()) pinned.push_back(h->Name());
            if (auto* panel = dynamic_cast<TRadioPanel*>(MainForm->Components(i)))
                panelsInPopups = panelsInPopups && panel->Widget()->window() != MainForm->Widget();
        }
        for (QWidget* w : QApplication::allWidgets()) {
            destructions[w] = 0;
            QObject::connect(w, &QObject::destroyed, [&destructions, w] { ++destructions[w]; });
        }
        Warnings = &warnings;
        PreviousHandler = qInstallMessageHandler(CollectWarnings);
        MainForm->Widget()->close();
    });
    driver.start();
    QTimer watchdog;  // a run that does not end fails instead of hanging
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    EXPECT_EQ(Application->Run(), 0);
    // What the application's own end does with the window it owns.
    delete MainForm;
    MainForm = nullptr;
    Application->OnIdle = nullptr;
    qInstallMessageHandler(PreviousHandler);
    Warnings = nullptr;

    // Each spot's circles share one popup: one pinned circle per popup.
    EXPECT_EQ(pinned.size(), 7u) << ::testing::PrintToString(pinned);
    EXPECT_TRUE(helpAndSupportOpen);
    EXPECT_TRUE(panelsInPopups);
    ASSERT_FALSE(destructions.empty());
    for (const auto& [widget, count] : destructions) EXPECT_EQ(count, 1) << widget->metaObject()->className();
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
    EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
}

}  // namespace
