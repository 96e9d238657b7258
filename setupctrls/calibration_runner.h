#pragma once
// The calibration passes: groups of controls (a channel list, a Start/Stop
// button, a control to hide), one pass per tick of the owner's timer until
// every channel reads bad and the user cancels, or Stop.

#include <cstdint>
#include <vector>

#include "toolkit/core/events.h"
#include "toolkit/core/types.h"

class TButton;
class TControl;
class TMemo;

// Returns the result line of one channel; clears `itsAllBad` when the
// readings are not all bad.
using TCalibEvent = std::function<String(TObject* sender, std::uint8_t channel, bool& itsAllBad)>;

// One group of calibration controls: one line per channel in the list, a
// button that starts or stops, and a control to hide while passes run.
struct TCalibGroup {
    TMemo* ChannelList = nullptr;
    TButton* GroupButton = nullptr;
    TControl* HideOnPass = nullptr;
};

class TCalibrationRunner {
public:
    // Handlers are called with `sender`.
    explicit TCalibrationRunner(TObject* sender) : FSender(sender) {}
    virtual ~TCalibrationRunner() = default;
    TCalibrationRunner(const TCalibrationRunner&) = delete;
    TCalibrationRunner& operator=(const TCalibrationRunner&) = delete;

    std::uint8_t Channels = 8;
    bool ChangeButtons = true;

    TNotifyEvent OnBeginCalib() const { return FOnBeginCalib; }
    // Restarts the ticks' period when they run.
    void SetOnBeginCalib(TNotifyEvent handler);
    TCalibEvent OnGetCalibString;
    TNotifyEvent OnStopButtonClick;
    TNotifyEvent OnStartButtonClick;

    // Register groups, then start.
    int AddCalibGroup(TMemo* channelList, TButton* groupButton, TControl* hideOnPass);
    int CalibGroupCount() const { return int(FCalibGroups.size()); }
    void StartCalibration();
    void StopCalibration() { RestoreStartButtons(); }
    bool Calibrating() const { return FCalibrating; }

    // One pass over every channel: what each tick does.
    void RunPass();

protected:
    // Calibrating changed, or the pass handler was replaced: the owner
    // starts its ticks afresh (a full period) or stops them.
    virtual void TicksChanged() = 0;

private:
    void SetCalibrating(bool value);
    void RestoreStartButtons();
    void ShowChannelString(std::uint8_t channel, const String& text);
    void StopButtonClick(TObject* sender);

    TObject* FSender;
    bool FCalibrating = false;
    std::vector<TCalibGroup> FCalibGroups;
    TNotifyEvent FOnBeginCalib;
};
