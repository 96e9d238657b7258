// A window definition read into the main window's class with every class the
// program registers, as a page file would be; one that loads is then painted.

#include <QImage>
#include <QWidget>
#include <exception>
#include <memory>

#include "app/main_form.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto form = std::make_unique<TMainForm>(nullptr);
    try {
        form->LoadDefinition(AsText(data, size));
    } catch (const std::exception&) {
        return 0;  // refused with a message, and what was built is torn down
    }
    // The top left of the window as the screen would show it: every control
    // there lays itself out and paints.
    QImage shot(640, 480, QImage::Format_RGB32);
    form->Widget()->render(&shot, QPoint(), QRegion(0, 0, 640, 480));
    return 0;
}
