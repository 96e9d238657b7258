#pragma once
// Which jumper caps each radio choice of the option panels stands for, and
// back. Kept apart from the window so the main form's handlers only pass
// values between its radios and its drawn jumpers.

#include <optional>

#include "setupctrls/three_jumper.h"

// Pull bias of one digital port: 0 "Pull Up" puts the cap on 5V (left),
// 1 "Unbiased" leaves it off, 2 "Pull Down" puts it on GND (right).
constexpr int PullChoiceOf(TJumperState cap) {
    switch (cap) {
    case TJumperState::jsLeft: return 0;
    case TJumperState::jsOpen: return 1;
    case TJumperState::jsRight: break;
    }
    return 2;
}

// Nothing for a choice that names no item: the jumper stays as it is.
constexpr std::optional<TJumperState> PullCapOf(int choice) {
    switch (choice) {
    case 0: return TJumperState::jsLeft;
    case 1: return TJumperState::jsOpen;
    case 2: return TJumperState::jsRight;
    default: return std::nullopt;
    }
}

// The analog range as three jumpers: both polarity jumpers alike, left
// unipolar and right bipolar, and the gain jumper for the span.
struct TRangeJumpers {
    TJumperState Polarity;
    // Nothing when the choice names no span: the gain jumper stays as it is.
    std::optional<TJumperState> Gain;
};

// Choices 0-2 are unipolar, 3 and on bipolar; the span is the choice
// modulo 3: 2.5 V with the gain cap left, 5 V right, 10 V open. Without a
// choice (-1) the polarity still goes to unipolar, as it always has.
constexpr TRangeJumpers RangeJumpersOf(int choice) {
    TRangeJumpers jumpers{TJumperState::jsLeft, std::nullopt};
    if (choice >= 3) {
        jumpers.Polarity = TJumperState::jsRight;
        choice %= 3;
    }
    switch (choice) {
    case 0: jumpers.Gain = TJumperState::jsLeft; break;
    case 1: jumpers.Gain = TJumperState::jsRight; break;
    case 2: jumpers.Gain = TJumperState::jsOpen; break;
    default: break;
    }
    return jumpers;
}

// Any polarity but right counts as unipolar; any gain but left or right as 10 V.
constexpr int RangeChoiceOf(TJumperState polarity, TJumperState gain) {
    int choice = gain == TJumperState::jsLeft ? 0 : gain == TJumperState::jsRight ? 1 : 2;
    if (polarity == TJumperState::jsRight) choice += 3;
    return choice;
}

// Power source: the cap on the left pair (VEXT) for external power, on the
// right pair (VUSB) for USB power.
constexpr TJumperState PowerCapOf(bool external) { return external ? TJumperState::jsLeft : TJumperState::jsRight; }
constexpr bool PowerIsExternal(TJumperState cap) { return cap == TJumperState::jsLeft; }
