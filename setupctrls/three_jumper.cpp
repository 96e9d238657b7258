/*
 * Paints a clickable three-pin jumper and describes it to screen readers. Paint first has
 * DrawThreeJumper draw it upright into a work bitmap, then Turn rotates that into the output
 * bitmap for the orientation, and the result is drawn. A change of pin axis sets FSwapPending,
 * which Paint clears by exchanging Width and Height once the control has painted before. The
 * accessible name and description come from EndLabels, the nearest static-text labels at each end,
 * and from CapSide.
 */
#include "setupctrls/three_jumper.h"

#include <algorithm>
#include <vector>

#include "toolkit/components/publisher.h"
#include "toolkit/controls/win_control.h"

namespace {

// Drawn as it stands or upside down, its three pins in a row from left to
// right; otLeft and otRight turn it on its side, the pins one above another.
bool PinsAcross(TOrientationType orientation) {
    return orientation == TOrientationType::otUp || orientation == TOrientationType::otDown;
}

}  // namespace

// For the default 43 by 18: PinInset = RoundHalfEven(41 / 4.5) + 1 = 10, CX = 21, CY = 9,
// PinRadius = min(9 / 3, RoundHalfEven(16 / 4.0)) = 3, CapReach = (21 - 10 + 2) / 2 = 6, so the
// pins sit at x 10, 21 and 33.
TJumperGeometry JumperGeometry(int w, int h) {
    TJumperGeometry g;
    g.PinInset = RoundHalfEven((w - 2) / 4.5) + 1;
    g.CX = w / 2;
    g.CY = h / 2;
    g.PinRadius = std::min((g.PinInset - 1) / 3, RoundHalfEven((h - 2) / 4.0));
    g.CapReach = (g.CX - g.PinInset + 2) / 2;
    return g;
}

TCapSide CapSide(TJumperState state, TOrientationType orientation) {
    if (state == TJumperState::jsOpen) return TCapSide::csNone;
    const bool leftPair = state == TJumperState::jsLeft;
    // The drawing is turned so that its top faces the given side: the left
    // pin ends up on the right, at the bottom or at the top.
    switch (orientation) {
    case TOrientationType::otUp: return leftPair ? TCapSide::csLeft : TCapSide::csRight;
    // otDown is a half turn, so the left pair shows on the right; otLeft puts the left pin at the
    // bottom and otRight puts it at the top, as Turn rotates the bitmap.
    case TOrientationType::otDown: return leftPair ? TCapSide::csRight : TCapSide::csLeft;
    case TOrientationType::otLeft: return leftPair ? TCapSide::csBottom : TCapSide::csTop;
    case TOrientationType::otRight: return leftPair ? TCapSide::csTop : TCapSide::csBottom;
    }
    return TCapSide::csNone;
}

TThreeJumper::TThreeJumper(TComponent* owner) : TGraphicControl(owner) { StoreBounds(Left(), Top(), 43, 18); }

void TThreeJumper::SetJumperState(TJumperState state) {
    if (state == FJumperState) return;
    // The refusal makes no repaint and sends no notice; SetAllowOpen depends on jsLeft never being
    // refused.
    if (state == TJumperState::jsOpen && !FAllowOpen) return;
    FJumperState = state;
    Invalidate();
    AccessibleDescriptionChanged();
}

TThreeJumper::TEndLabels TThreeJumper::EndLabels() const {
    TEndLabels labels;
    // With pins running down no labels are gathered, so the name falls back to Jumper and the
    // description to the top or bottom pins.
    if (!Parent() || !PinsAcross(FOrientation)) return labels;
    // A label names an end when it reaches over the jumper from above or
    // below on that side of its middle; the nearest one counts.
    const TRect r = BoundsRect();
    int leftGap = 0, rightGap = 0;
    for (TControl* c : Parent()->WindowlessControls()) {
        if (c == this || c->AccessibleRole() != TAccessibleRole::arStaticText || !c->Visible()) continue;
        const TRect l = c->BoundsRect();
        const String text = c->AccessibleName();
        if (text.empty() || l.Right <= r.Left || l.Left >= r.Right) continue;
        const int gap = l.Bottom <= r.Top ? r.Top - l.Bottom : l.Top >= r.Bottom ? l.Top - r.Bottom : 0;
        // Compares doubled centres to avoid halving: a label over x 0..20 beside a jumper at
        // 10..53 gives 20 < 63, so it names the left end; a label centred exactly on the jumper
        // goes to the right.
        const bool left = l.Left + l.Right < r.Left + r.Right;
        String& name = left ? labels.Left : labels.Right;
        int& best = left ? leftGap : rightGap;
        // The first label on a side is taken whatever its gap; a later one replaces it only when
        // strictly nearer, so a tie keeps the earlier control.
        if (name.empty() || gap < best) {
            name = text;
            best = gap;
        }
    }
    return labels;
}

String TThreeJumper::AccessibleName() const {
    String name = TGraphicControl::AccessibleName();
    if (!name.empty()) return name;
    const TEndLabels labels = EndLabels();
    // One label alone is not enough; both ends must be named for the longer name.
    if (labels.Left.empty() || labels.Right.empty()) return "Jumper";
    return "Jumper, " + labels.Left + " or " + labels.Right;
}

String TThreeJumper::AccessibleDescription() const {
    String description = TGraphicControl::AccessibleDescription();
    if (!description.empty()) return description;
    const TEndLabels labels = EndLabels();
    switch (CapSide(FJumperState, FOrientation)) {
    case TCapSide::csNone: return "No cap";
    case TCapSide::csLeft: return labels.Left.empty() ? "Cap on the left pins" : "Cap on " + labels.Left;
    case TCapSide::csRight: return labels.Right.empty() ? "Cap on the right pins" : "Cap on " + labels.Right;
    case TCapSide::csTop: return "Cap on the top pins";
    case TCapSide::csBottom: return "Cap on the bottom pins";
    }
    return String();
}

void TThreeJumper::SetAllowOpen(bool allow) {
    if (allow == FAllowOpen) return;
    FAllowOpen = allow;
    // Turning the open state off while the cap is off puts the cap on the left pair.
    if (!FAllowOpen && FJumperState == TJumperState::jsOpen) SetJumperState(TJumperState::jsLeft);
    Invalidate();
}

void TThreeJumper::SetOrientation(TOrientationType orientation) {
    if (orientation == FOrientation) return;
    // A change such as otUp to otDown keeps the size and sets nothing; only Paint clears the flag.
    if (PinsAcross(orientation) != PinsAcross(FOrientation)) FSwapPending = true;
    FOrientation = orientation;
    Invalidate();
}

void TThreeJumper::SetBaseColor(TColor color) {
    if (color == FBaseColor) return;
    FBaseColor = color;
    Invalidate();
}

void TThreeJumper::SetPinColor(TColor color) {
    if (color == FPinColor) return;
    FPinColor = color;
    Invalidate();
}

void TThreeJumper::SetJumperColor(TColor color) {
    if (color == FJumperColor) return;
    FJumperColor = color;
    Invalidate();
}

void TThreeJumper::SetBorderStyle(TBorderStyle style) {
    if (style == FBorderStyle) return;
    FBorderStyle = style;
    Invalidate();
}

void TThreeJumper::Click() {
    switch (FJumperState) {
    case TJumperState::jsOpen: SetJumperState(TJumperState::jsLeft); break;
    case TJumperState::jsLeft: SetJumperState(TJumperState::jsRight); break;
    // Every click changes the state: from the right pair it goes to open only when that is
    // allowed.
    case TJumperState::jsRight: SetJumperState(FAllowOpen ? TJumperState::jsOpen : TJumperState::jsLeft); break;
    }
    // The state changes first, so OnClick handlers read the new JumperState.
    TGraphicControl::Click();
}

void DrawThreeJumper(TCanvas& c, const TRect& box, TJumperState state, const TJumperLook& look,
                     std::optional<TColor> background) {
    const int x0 = box.Left, y0 = box.Top, w = box.Width(), h = box.Height();
    // Copied so they can be restored at the end; the pin step below clears the pen style.
    const TPen savedPen = c.Pen;
    const TBrush savedBrush = c.Brush;

    if (background) {
        c.Pen.Color = *background;
        c.Brush.Color = *background;
        c.Rectangle(x0, y0, x0 + w, y0 + h);
    }

    const TJumperGeometry g = JumperGeometry(w, h);
    // With any border style other than bsSingle the outline takes the base colour and so does not
    // show.
    c.Pen.Color = look.Border == TBorderStyle::bsSingle ? clBlack : look.Base;
    c.Brush.Color = look.Base;
    c.RoundRect(x0 + 1, y0 + 1, x0 + w - 1, y0 + h - 1, h / 2, h / 2);

    c.Pen.Color = clBlack;
    c.Brush.Color = look.Cap;
    // The cap spans the full height, from its outer edge to CapReach past the centre pin: on 43 by
    // 18, x 0 to 27 for the left pair and 15 to 43 for the right.
    if (state == TJumperState::jsLeft) c.Rectangle(x0, y0, x0 + g.CX + g.CapReach, y0 + h);
    else if (state == TJumperState::jsRight) c.Rectangle(x0 + g.CX - g.CapReach, y0, x0 + w, y0 + h);

    c.Pen.Style = TPenStyle::psClear;
    c.Brush.Color = look.Pin;
    const int r = g.PinRadius, cy = y0 + g.CY;
    for (int x : {x0 + g.PinInset, x0 + g.CX, x0 + w - g.PinInset}) c.Ellipse(x - r, cy - r, x + r, cy + r);

    c.Pen = savedPen;
    c.Brush = savedBrush;
}

void TThreeJumper::DrawWork() {
    const bool across = PinsAcross(FOrientation);
    // For pins-down orientations Width and Height are swapped, so the work bitmap always runs
    // along the pins.
    const int w = across ? Width() : Height();
    const int h = across ? Height() : Width();
    FWorkBitmap.SetSize(w, h);
    if (FWorkBitmap.Empty()) return;
    // Blend with the radio panel it sits on; anywhere else, the button face.
    TColor back = Parent() && Parent()->ClassName() == "TRadioPanel" ? Parent()->Color() : clBtnFace;
    TCanvas& c = FWorkBitmap.Canvas();
    DrawThreeJumper(c, {0, 0, w, h}, FJumperState, Look(), back);
    c.Flush();
}

void TThreeJumper::Turn() {
    const TBitmap& work = FWorkBitmap;
    // As drawn: the same pixels, shared until either is written.
    if (FOrientation == TOrientationType::otUp) {
        FOutputBitmap.Assign(work);
        return;
    }
    const int w = work.Width(), h = work.Height();
    if (PinsAcross(FOrientation)) FOutputBitmap.SetSize(w, h);
    else FOutputBitmap.SetSize(h, w);
    // Each row fetched once: a row fetch checks its index and settles the
    // canvas, which per pixel costs more than the copy.
    std::vector<TBitmapRow> out;
    out.reserve(std::size_t(FOutputBitmap.Height()));
    for (int y = 0; y < FOutputBitmap.Height(); ++y) out.push_back(FOutputBitmap.ScanLine(y));
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = work.ScanLine(y);
        switch (FOrientation) {
        case TOrientationType::otUp: break;  // shared whole above
        case TOrientationType::otDown:
            // Half turn: work pixel (x, y) goes to (w-1-x, h-1-y).
            for (int x = 0; x < w; ++x) out[std::size_t(h - 1 - y)][w - 1 - x] = in[x];
            break;
        case TOrientationType::otLeft:
            // Quarter turn with the work's left end at the bottom: a 43 by 18 work gives an 18 by
            // 43 output, and pixel (0, 0) lands in row 42, column 0.
            for (int x = 0; x < w; ++x) out[std::size_t(w - 1 - x)][y] = in[x];
            break;
        case TOrientationType::otRight:
            for (int x = 0; x < w; ++x) out[std::size_t(x)][h - 1 - y] = in[x];
            break;
        }
    }
}

void TThreeJumper::Paint() {
    DrawWork();
    // FPaintedOnce is set even here, so a later change of axis does swap the size.
    if (FWorkBitmap.Empty()) {
        FPaintedOnce = true;
        return;
    }
    Turn();
    if (FSwapPending) {
        FSwapPending = false;
        // An orientation given before the first paint came with its own size.
        if (FPaintedOnce) {
            const int oldWidth = Width(), oldHeight = Height();
            SetWidth(oldHeight);
            SetHeight(oldWidth);
        }
    }
    Canvas().Draw(0, 0, FOutputBitmap);
    FPaintedOnce = true;
}

// ---- definitions -------------------------------------------------------

namespace {

const TEnumTable<TJumperState> JumperStates = {
    {"jsOpen", TJumperState::jsOpen}, {"jsLeft", TJumperState::jsLeft}, {"jsRight", TJumperState::jsRight}};
const TEnumTable<TOrientationType> Orientations = {{"otUp", TOrientationType::otUp},
                                                   {"otDown", TOrientationType::otDown},
                                                   {"otLeft", TOrientationType::otLeft},
                                                   {"otRight", TOrientationType::otRight}};

}  // namespace

// Each property is published with the setter that applies it.
void TThreeJumper::Register() {
    TPublisher<TThreeJumper>("TThreeJumper", "TComponent")
        .Bounds()
        .Enum("JumperState", JumperStates, &TThreeJumper::SetJumperState)
        .Color("BaseColor", &TThreeJumper::SetBaseColor)
        .Color("PinColor", &TThreeJumper::SetPinColor)
        .Color("JumperColor", &TThreeJumper::SetJumperColor)
        .Enum("Orientation", Orientations, &TThreeJumper::SetOrientation)
        .Enum("BorderStyle", BorderStyleValues, &TThreeJumper::SetBorderStyle)
        .Bool("AllowOpen", &TThreeJumper::SetAllowOpen)
        .Placement()
        .MouseEvents()
        .Register();
}
