#include "setupctrls/setup_supporter.h"

#include "toolkit/application.h"
#include "toolkit/timer.h"

namespace {

constexpr int TickInterval = 100;  // ms

}  // namespace

TSetupSupporter::TSetupSupporter(TComponent* owner)
    : TComponent(owner), TStartupWindows(this), TCalibrationRunner(this), FTimer(std::make_unique<TTimer>(nullptr)) {
    FTimer->OnTimer = Bind(this, &TSetupSupporter::TimerTick);
}

TSetupSupporter::~TSetupSupporter() { FTimer->Stop(); }

void TSetupSupporter::ApplicationIdle(TObject*, bool&) {
    // Once: later idle moments call nothing.
    if (Application) Application->OnIdle = nullptr;
    if (IsDesigning()) return;
    BuildWindows();
    UpdateTimer();
}

void TSetupSupporter::UpdateTimer() {
    FTimer->Stop();
    if (Calibrating() || ShowHelpPending()) FTimer->Start(TickInterval);
}

void TSetupSupporter::TimerTick(TObject*) {
    if (ShowHelpPending()) {
        ShowPendingHelp();
        UpdateTimer();
        return;
    }
    RunPass();
}
