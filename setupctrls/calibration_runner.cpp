/*
 * Runs calibration passes over registered groups, each with an optional channel list, button and
 * control hidden during passes. StartCalibration fills every list with one empty line per channel,
 * turns each button into Stop and sets the calibrating flag. RunPass asks OnGetCalibString for
 * each channel's text and writes it into every group's list. A missing handler, a cancelled
 * failure box or Stop all end in RestoreStartButtons. Every change of the flag, and setting the
 * begin handler, calls TicksChanged.
 */
#include "setupctrls/calibration_runner.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/controls/button.h"
#include "toolkit/controls/memo.h"
#include "toolkit/forms/application.h"

void TCalibrationRunner::SetOnBeginCalib(TNotifyEvent handler) {
    FOnBeginCalib = std::move(handler);
    TicksChanged();
}

void TCalibrationRunner::SetCalibrating(bool value) {
    if (value == FCalibrating) return;
    FCalibrating = value;
    TicksChanged();
}

void TCalibrationRunner::RunPass() {
    if (FOnBeginCalib) FOnBeginCalib(FSender);
    // Without the handler no pass can run, so calibration stops and the buttons return to Start.
    if (!OnGetCalibString) {
        SetCalibrating(false);
        Application->MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.",
                                "OnGetCalibString Not Assigned",
                                MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST);
        RestoreStartButtons();
        return;
    }
    for (const TCalibGroup& group : FCalibGroups)
        if (group.HideOnPass) group.HideOnPass->Hide();
    // Passed by reference to every channel's call; only if it is still true after the last channel
    // is the pass a total failure.
    bool itsAllBad = true;
    for (int channel = 0; channel < Channels; ++channel) {
        String text = OnGetCalibString(FSender, std::uint8_t(channel), itsAllBad);
        ShowChannelString(std::uint8_t(channel), text);
    }
    if (!itsAllBad) return;
    SetCalibrating(false);  // no tick while the box is open
    int answer = Application->MessageBox(
        "Total A/D failure. The card may not be installed, or it may be installed at a different base address.",
        "Total A/D failure", MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST);
    // Retry resumes calibrating; Cancel returns the buttons to Start.
    if (answer == IDRETRY) SetCalibrating(true);
    else RestoreStartButtons();
}

void TCalibrationRunner::ShowChannelString(std::uint8_t channel, const String& text) {
    const String line = "Channel " + std::to_string(channel) + "\t" + text;
    for (const TCalibGroup& group : FCalibGroups) {
        if (!group.ChannelList) continue;
        TStrings lines = group.ChannelList->Lines();
        // A list shorter than the channel number grows to hold it.
        TStrings updated;
        for (int i = 0; i < std::max(lines.Count(), int(channel) + 1); ++i)
            updated.Add(i == channel ? line : i < lines.Count() ? lines[i] : String());
        group.ChannelList->SetLines(updated);
    }
}

void TCalibrationRunner::RestoreStartButtons() {
    // With ChangeButtons off the buttons are left alone, but calibration still stops.
    if (ChangeButtons) {
        for (const TCalibGroup& group : FCalibGroups) {
            if (!group.GroupButton) continue;
            group.GroupButton->OnClick = OnStartButtonClick;
            group.GroupButton->SetCaption("Start");
        }
    }
    SetCalibrating(false);
}

int TCalibrationRunner::AddCalibGroup(TMemo* channelList, TButton* groupButton, TControl* hideOnPass) {
    // Caps the groups at 256, so the returned index stays between 0 and 255.
    if (FCalibGroups.size() >= 256) throw std::length_error("A setup supporter serves at most 256 calibration groups");
    FCalibGroups.push_back({channelList, groupButton, hideOnPass});
    return int(FCalibGroups.size()) - 1;
}

void TCalibrationRunner::StartCalibration() {
    for (const TCalibGroup& group : FCalibGroups) {
        if (group.ChannelList) {
            TStrings lines;
            for (int channel = 0; channel < Channels; ++channel) lines.Add("Channel " + std::to_string(channel) + "\t");
            group.ChannelList->SetLines(lines);
        }
        if (ChangeButtons && group.GroupButton) {
            group.GroupButton->SetCaption("Stop");
            group.GroupButton->OnClick = Bind(this, &TCalibrationRunner::StopButtonClick);
        }
    }
    SetCalibrating(true);
}

void TCalibrationRunner::StopButtonClick(TObject* sender) {
    if (OnStopButtonClick) OnStopButtonClick(sender);
    RestoreStartButtons();
}
