// The main of each toolkit layer's test program: one QApplication and, from
// the forms layer up, one TApplication with the toolkit's classes registered.
// A layer's tests link that layer and those below it, nothing else.

#include <gtest/gtest.h>

#include <QApplication>

#ifdef TEST_TOOLKIT_FORMS
#include "toolkit/forms/application.h"
#include "toolkit/forms/register_classes.h"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Headless by default, also when run by hand or for test discovery.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TEST_SCREEN_CONFIG);
    QApplication qt(argc, argv);
#ifdef TEST_TOOLKIT_FORMS
    TApplication application;
    RegisterToolkitClasses();
#endif
    return RUN_ALL_TESTS();
}
