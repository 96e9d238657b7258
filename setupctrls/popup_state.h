#pragma once
// The states of a group of linked highlights and its popup, and the events
// that move it from one to another. The highlight that built the popup keeps
// the group's state; the pin, the popup's closing when the mouse leaves it
// and the menu entry's check mark are read from it.
//
//   Closed    the popup not built, or hidden; the group unlit
//   Hovering  shown while the mouse rests on a highlight of the group
//   Entered   the mouse went from the highlight into the popup: it is
//             pinned, and closes when the mouse leaves it
//   Pinned    stays open until closed by the user
//
// Groups without a popup only ever light up; they have no state here.

#include <cstdint>
#include <string_view>

enum class TPopupState : std::uint8_t { Closed, Hovering, Entered, Pinned };

enum class TPopupEvent : std::uint8_t {
    Enter,           // the mouse enters a highlight of the group, or it is opened otherwise
    LeaveIntoPopup,  // the mouse leaves the highlight into the popup's outer rectangle
    Pin,             // a click on a highlight, the unchecked menu entry, Previous or Next leading here
    Close,           // Done, the close box, the checked menu entry, Previous, Next, the
                     // mouse leaving the highlight elsewhere or (when Entered) the popup
};

// The state after the event; the same state where the event changes nothing.
constexpr TPopupState PopupStateAfter(TPopupState from, TPopupEvent event) {
    using enum TPopupState;
    switch (event) {
    case TPopupEvent::Enter: return from == Closed ? Hovering : from;
    case TPopupEvent::LeaveIntoPopup: return from == Hovering ? Entered : from;
    // Only a shown popup is pinned; a closed group is opened first.
    case TPopupEvent::Pin: return from == Hovering ? Pinned : from;
    case TPopupEvent::Close: return Closed;
    }
    return from;
}

// The popup stays when the mouse leaves the highlight.
constexpr bool IsPinned(TPopupState state) { return state == TPopupState::Entered || state == TPopupState::Pinned; }
// The popup closes itself when the mouse leaves it.
constexpr bool ClosesOnLeave(TPopupState state) { return state == TPopupState::Entered; }
// The group's menu entry carries a check mark.
constexpr bool EntryChecked(TPopupState state) { return IsPinned(state); }
// The popup is shown and the group lit.
constexpr bool IsOpen(TPopupState state) { return state != TPopupState::Closed; }

constexpr std::string_view PopupStateName(TPopupState state) {
    constexpr std::string_view names[] = {"Closed", "Hovering", "Entered", "Pinned"};
    return names[static_cast<int>(state)];
}
