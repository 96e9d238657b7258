#pragma once
// A drawn three-pin jumper header: a base with rounded ends, three pins in a
// row and a cap on the left pair, the right pair, or nowhere. A click moves
// the cap on and raises OnClick; code moves it through JumperState.

#include <cstdint>
#include <optional>

#include "toolkit/controls/control.h"
#include "toolkit/graphics/bitmap.h"

enum class TJumperState : std::uint8_t { jsOpen, jsLeft, jsRight };
// The side the top of the drawing faces.
enum class TOrientationType : std::uint8_t { otUp, otDown, otLeft, otRight };

// The drawing's measures for a work bitmap W wide (along the pins) and H high.
struct TJumperGeometry {
    int PinInset;  // x of the left pin's centre; the right one is at W - PinInset
    int CX, CY;    // the centre pin's centre
    int PinRadius;
    int CapReach;  // how far the cap reaches past the centre pin
};
TJumperGeometry JumperGeometry(int w, int h);

// The colours and outline a jumper is drawn with.
struct TJumperLook {
    TColor Base = 0x808080;
    TColor Pin = 0x00FFFF;
    TColor Cap = 0x000080;
    TBorderStyle Border = TBorderStyle::bsSingle;
};

// Draws a jumper facing up into `box`: first the background when one is
// given (otherwise what the canvas holds shows around the base's rounded
// ends), then base, cap and pins. Leaves the canvas's pen and brush as they
// were. The control draws itself with it, and so does anything that shows
// a jumper as the control would.
void DrawThreeJumper(TCanvas& canvas, const TRect& box, TJumperState state, const TJumperLook& look,
                     std::optional<TColor> background);

// Where the cap sits as the drawing shows it: the pair of pins on that side
// of the centre pin, or none.
enum class TCapSide : std::uint8_t { csNone, csLeft, csRight, csTop, csBottom };
TCapSide CapSide(TJumperState state, TOrientationType orientation);

class TThreeJumper : public TGraphicControl {
public:
    explicit TThreeJumper(TComponent* owner);
    String ClassName() const override { return "TThreeJumper"; }
    // Publishes the class to window definitions.
    static void Register();

    TJumperState JumperState() const { return FJumperState; }
    // jsOpen is refused, silently, while AllowOpen is False.
    void SetJumperState(TJumperState state);
    bool AllowOpen() const { return FAllowOpen; }
    void SetAllowOpen(bool allow);
    TOrientationType Orientation() const { return FOrientation; }
    // Marks a change between the orientations whose pins run across (otUp,
    // otDown) and those whose pins run down (otLeft, otRight); the next paint
    // of a painted jumper then exchanges Width and Height.
    void SetOrientation(TOrientationType orientation);
    TColor BaseColor() const { return FBaseColor; }
    void SetBaseColor(TColor color);
    TColor PinColor() const { return FPinColor; }
    void SetPinColor(TColor color);
    TColor JumperColor() const { return FJumperColor; }
    void SetJumperColor(TColor color);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);
    TJumperLook Look() const { return {FBaseColor, FPinColor, FJumperColor, FBorderStyle}; }

    bool SwapPending() const { return FSwapPending; }
    bool PaintedOnce() const { return FPaintedOnce; }
    const TBitmap& OutputBitmap() const { return FOutputBitmap; }

    // Moves the cap on (open, left, right, open; or left, right, left
    // without the open state), then raises OnClick.
    void Click() override;

    // To a screen reader a button whose press clicks it. Unnamed, it is named
    // by the labels at its two ends (above or below a jumper whose pins run
    // across), and its description says where the cap is, by those labels.
    TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arButton; }
    String AccessibleName() const override;
    String AccessibleDescription() const override;
    bool Pressable() const override { return true; }
    // The keyboard reaches it among its panel's controls, and Enter or Space
    // moves its cap as a click does.
    bool KeyboardReachable() const override { return true; }

protected:
    void Paint() override;

private:
    void DrawWork();
    void Turn();
    struct TEndLabels {
        String Left, Right;
    };
    TEndLabels EndLabels() const;

    TOrientationType FOrientation = TOrientationType::otUp;
    TJumperState FJumperState = TJumperState::jsOpen;
    TBitmap FOutputBitmap;
    TBitmap FWorkBitmap;
    bool FSwapPending = false;
    bool FPaintedOnce = false;
    TColor FBaseColor = 0x808080;
    TColor FPinColor = 0x00FFFF;
    TColor FJumperColor = 0x000080;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    bool FAllowOpen = true;
};
