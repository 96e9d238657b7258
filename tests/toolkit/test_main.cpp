// The main of each toolkit layer's test program: one QApplication and, from
// the forms layer up, one TApplication with the toolkit's classes registered.
// A layer's tests link that layer and those below it, nothing else.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "support/shown_windows_check.h"

#ifdef TEST_TOOLKIT_FORMS
#include "toolkit/forms/application.h"
#include "toolkit/forms/register_classes.h"
#endif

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
#ifdef TEST_TOOLKIT_FORMS
    TApplication application;
    RegisterToolkitClasses();
#endif
    return RUN_ALL_TESTS();
}
