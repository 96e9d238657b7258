// RTF read into a rich-text box of the help window's size and laid out as the
// box shows it: the whole document at the box's width, its top and its end
// painted.

#include <QImage>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "toolkit/controls/rich_edit.h"
#include "toolkit/forms/form.h"

namespace {

struct HelpBox {
    HelpBox() {
        form->SetBounds(0, 0, 321, 180);
        edit = new TRichEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(0, 24, 305, 73);
        edit->SetReadOnly(true);
        edit->SetScrollBars(TScrollStyle::ssVertical);
        form->Show();  // so the box knows its width
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TRichEdit* edit = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static HelpBox box;
    box.edit->LoadRtf(std::string(AsText(data, size)));
    box.edit->Document()->size();  // lays out every paragraph
    auto* shown = static_cast<QTextEdit*>(box.edit->Widget());
    QImage shot(305, 73, QImage::Format_RGB32);
    shown->render(&shot);
    shown->verticalScrollBar()->setValue(shown->verticalScrollBar()->maximum());
    shown->render(&shot);
    return 0;
}
