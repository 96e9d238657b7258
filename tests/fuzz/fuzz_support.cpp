#include "fuzz_support.h"

#include <QApplication>
#include <cstdio>

#include "app/main_form.h"
#include "toolkit/forms/application.h"

namespace {

// Thousands of inputs a second would each repeat Qt's warnings about odd
// geometry or fonts; only what is worse than a warning is shown.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Set before the application exists: a fuzz run never opens a window on
    // the caller's display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication qt(argc, argv);
    static TApplication application;
    RegisterProgramClasses();
    return 0;
}
