// One QApplication and one TApplication for the whole test program, with the
// program's classes registered, as the real start-up does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "support/shown_windows_check.h"

#include "app/main_form.h"
#include "toolkit/forms/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    CheckNoWindowIsLeftShown();
    // Headless by default, also when run by hand or for test discovery.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TEST_SCREEN_CONFIG);
    // Never a printer of the machine's, whatever the environment: CUPS is asked
    // on a socket that does not exist, so Qt finds no printer, and a print the
    // tests did not send to a file fails rather than comes out on paper. The
    // programs the tests start inherit it.
    const QTemporaryDir noPrinters;
    qputenv("CUPS_SERVER", QFile::encodeName(noPrinters.filePath("cups.sock")));
    QApplication qt(argc, argv);
    TApplication application;
    RegisterProgramClasses();
    return RUN_ALL_TESTS();
}
