// A setup file opened on the built-in page, as File > Open Setup does. The
// page is built once; after each input it shows either exactly what it
// showed before (the file refused, with its message) or exactly what the
// file says, whatever it showed before; and a setup saved then reads back
// the same.

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app/main_form.h"
#include "app/setup_file.h"
#include "fuzz_support.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/radio_button.h"

namespace {

TMainForm& Page() {
    static const std::unique_ptr<TMainForm> page = [] {
        auto form = std::make_unique<TMainForm>(nullptr);
        form->LoadDefinition(TDefinitionSource::Embedded(MainFormDefinition));
        return form;
    }();
    return *page;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TMainForm& page = Page();
    const TBoardSetup before = page.Document().Current();
    const bool panel = page.ExternalPowerPanel->Visible();
    TBoardSetup read;
    try {
        read = ParseSetup("fuzz.zksetup", String(AsText(data, size)));
        page.Document().Open("fuzz.zksetup", read);
    } catch (const ESetupError&) {
        // A refused file changed nothing a person sees.
        if (!(page.Document().Current() == before) || page.ExternalPowerPanel->Visible() != panel) std::abort();
        return 0;
    }
    // Every line of the file is what the page shows now, in whatever order it came.
    const TBoardSetup now = page.Document().Current();
    auto shows = [](const std::vector<TSetupLine>& lines, const std::vector<TSetupLine>& shown) {
        return std::all_of(lines.begin(), lines.end(), [&](const TSetupLine& line) {
            return std::find(shown.begin(), shown.end(), line) != shown.end();
        });
    };
    if (!shows(read.Options, now.Options) || !shows(read.Jumpers, now.Jumpers)) std::abort();
    if (page.ExternalPowerPanel->Visible() != page.ExternalPowerRadio->Checked()) std::abort();
    if (!(ParseSetup("saved", SetupText(now)) == now)) std::abort();  // saved, it reads back the same
    // Over the factory setup it opens too, to the same.
    page.Document().ToFactory();
    try {
        page.Document().Open("fuzz.zksetup", read);
    } catch (const ESetupError&) {
        std::abort();
    }
    if (!(page.Document().Current() == now)) std::abort();
    return 0;
}
