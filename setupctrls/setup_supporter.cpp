/*
 * Drives the supporter's two machines from one timer: the first idle moment builds the start-up
 * windows, then each 100 ms tick either shows the pending help or runs one calibration pass. The
 * timer runs only while help is pending or calibration is active.
 */
#include "setupctrls/setup_supporter.h"

#include "toolkit/components/publisher.h"
#include "toolkit/components/timer.h"
#include "toolkit/forms/application.h"

namespace {

constexpr int TickInterval = 100;  // ms

}  // namespace

TSetupSupporter::TSetupSupporter(TComponent* owner)
    : TComponent(owner), TStartupWindows(this), TCalibrationRunner(this), FTimer(std::make_unique<TTimer>(nullptr)) {
    // Every tick lands in TimerTick, whichever machine needs it.
    FTimer->OnTimer = Bind(this, &TSetupSupporter::TimerTick);
}

TSetupSupporter::~TSetupSupporter() { FTimer->Stop(); }

void TSetupSupporter::ApplicationIdle(TObject*, bool&) {
    // Once: later idle moments call nothing.
    if (Application) Application->OnIdle = nullptr;
    // The handler is already removed, so a designer never builds the windows, not even at a later
    // idle moment.
    if (IsDesigning()) return;
    BuildWindows();
    // Called after BuildWindows, so it sees the help pending and starts the timer.
    UpdateTimer();
}

void TSetupSupporter::UpdateTimer() {
    // Stopping first restarts the interval from zero, and leaves the timer stopped when neither
    // machine needs it.
    FTimer->Stop();
    if (Calibrating() || ShowHelpPending()) FTimer->Start(TickInterval);
}

void TSetupSupporter::TimerTick(TObject*) {
    // A help tick ends here: no pass runs; UpdateTimer then stops the timer unless calibrating.
    if (ShowHelpPending()) {
        ShowPendingHelp();
        UpdateTimer();
        return;
    }
    RunPass();
}

// ---- definitions -------------------------------------------------------

void TSetupSupporter::Register() {
    TPublisher<TSetupSupporter>("TSetupSupporter", "TComponent")
        .Str("CompanyName", &TSetupSupporter::CompanyName)
        .Str("CardNameA", &TSetupSupporter::CardNameA)
        .Str("CardNameB", &TSetupSupporter::CardNameB)
        .Bool("UseCardNameB", &TSetupSupporter::UseCardNameB)
        .Str("CallHow", &TSetupSupporter::CallHow)
        .Bool("MultiPort", &TSetupSupporter::MultiPort)
        .Int("Channels", &TSetupSupporter::Channels, TIntRange{0, 255})
        .Bool("ChangeButtons", &TSetupSupporter::ChangeButtons)
        .Bool("bSeries", &TSetupSupporter::bSeries)
        .Event("OnBeginCalib", &TSetupSupporter::SetOnBeginCalib)
        .Event("OnGetCardString", &TSetupSupporter::OnGetCardString)
        .Event("OnGetCalibString", &TSetupSupporter::OnGetCalibString)
        .Event("OnStopButtonClick", &TSetupSupporter::OnStopButtonClick)
        .Event("OnStartButtonClick", &TSetupSupporter::OnStartButtonClick)
        .Register();
}
