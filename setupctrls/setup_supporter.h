#pragma once
// A non-visual component that carries the board's naming data and the
// calibration settings of a page. It joins two machines that know nothing of
// each other on one 100 ms timer: the start-up windows (built at the first
// idle moment, the help shown at the next tick) and the calibration passes
// (one per tick). A tick that shows the help runs no pass.

#include <memory>

#include "setupctrls/calibration_runner.h"
#include "setupctrls/startup_windows.h"
#include "toolkit/components/component.h"

class TTimer;

class TSetupSupporter : public TComponent, public TStartupWindows, public TCalibrationRunner {
public:
    explicit TSetupSupporter(TComponent* owner);
    ~TSetupSupporter() override;
    String ClassName() const override { return "TSetupSupporter"; }
    // Publishes the class to window definitions.
    static void Register();

    // The application's idle handler, installed by the main window while it
    // is created: removes itself, then builds the windows once.
    void ApplicationIdle(TObject* sender, bool& done);

    // The timer, for callers that drive time themselves.
    TTimer& Timer() const { return *FTimer; }

protected:
    void TicksChanged() override { UpdateTimer(); }

private:
    void UpdateTimer();
    void TimerTick(TObject* sender);

    std::unique_ptr<TTimer> FTimer;
};
