#include "setupctrls/board_image.h"

#include <algorithm>

#include "setupctrls/board_highlight.h"
#include "toolkit/components/publisher.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menus.h"

TBoardImage::TBoardImage(TComponent* owner) : TCustomPanel(owner), FPicture(std::make_unique<TPicture>()) {
    FPicture->OnChange = [this](TObject*) { PictureChanged(); };
    // A page sets the size it shows its photo at before the photo, as the
    // built-in one does, and stretches it there.
    FPicture->ExpectedPlace = [this]() -> TDeviceSize {
        return FAutoSize ? TDeviceSize{} : OnScreen(Width(), Height());
    };
    SetBevelOuter(TBevelCut::bvNone);
    SetBounds(Left(), Top(), 105, 105);
    // The keyboard reaches the circles through the photograph.
    SetTabStop(true);
}

String TBoardImage::AccessibleName() const {
    String name = TCustomPanel::AccessibleName();
    return name.empty() ? "Board photograph" : name;
}

namespace {
// The ring keeps a pixel of the photograph between itself and the circle.
constexpr int RingGap = 2;
constexpr int RingWidth = 3;
}  // namespace

TRect TBoardImage::FocusRingArea(const TRect& child) const {
    constexpr int reach = RingGap + RingWidth;
    return {child.Left - reach, child.Top - reach, child.Right + reach, child.Bottom + reach};
}

void TBoardImage::PaintFocusRing(TCanvas& canvas, const TRect& child) {
    // White between two black lines: it shows on the photograph, on yellow
    // and on blue alike.
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Pen.Width = 1;
    for (int i = 0; i < RingWidth; ++i) {
        const int reach = RingGap + 1 + i;
        canvas.Pen.Color = i == 1 ? clWhite : clBlack;
        canvas.Ellipse(child.Left - reach, child.Top - reach, child.Right + reach, child.Bottom + reach);
    }
}

TBoardImage::~TBoardImage() = default;

void TBoardImage::SetStretch(bool stretch) {
    if (stretch == FStretch) return;
    FStretch = stretch;
    PictureChanged();
}

void TBoardImage::SetCenter(bool center) {
    if (center == FCenter) return;
    FCenter = center;
    PictureChanged();
}

void TBoardImage::SetTransparent(bool transparent) {
    if (transparent == FTransparent) return;
    FTransparent = transparent;
    PictureChanged();
}

void TBoardImage::SetScale(bool scale) {
    if (scale == FScale) return;
    FScale = scale;
    PictureChanged();
}

void TBoardImage::SetAutoSize(bool autoSize) {
    if (autoSize == FAutoSize) return;
    FAutoSize = autoSize;
    int w = Width(), h = Height();
    if (FAutoSize && CanAutoSize(w, h)) SetBounds(Left(), Top(), w, h);
}

TRect TBoardImage::DestinationRect() const {
    if (FStretch) return ClientRect();
    int pw = FPicture->Width(), ph = FPicture->Height();
    if (FCenter) {
        // Integer division truncates toward zero, as the layout expects.
        int left = (Width() - pw) / 2, top = (Height() - ph) / 2;
        return Bounds(left, top, pw, ph);
    }
    return {0, 0, pw, ph};
}

bool TBoardImage::CanAutoSize(int& width, int& height) const {
    int pw = FPicture->Width(), ph = FPicture->Height();
    if (IsDesigning() && (pw <= 0 || ph <= 0)) return false;
    if (Align() == TAlign::alClient) return false;
    if (Align() == TAlign::alNone || Align() == TAlign::alLeft || Align() == TAlign::alRight) width = pw;
    if (Align() == TAlign::alNone || Align() == TAlign::alTop || Align() == TAlign::alBottom) height = ph;
    return true;
}

void TBoardImage::PictureChanged() {
    int pw = FPicture->Width(), ph = FPicture->Height();
    if (pw > 0 && ph > 0) FAspectRatio = double(static_cast<long double>(ph) / static_cast<long double>(pw));
    if (FAutoSize && pw > 0 && ph > 0) SetBounds(Left(), Top(), pw, ph);
    // Palette realisation only matters on palette displays, which are not driven here.
    if (TGraphic* graphic = FPicture->Graphic()) graphic->SetTransparent(FTransparent);
    if (!FDrawing) Invalidate();
}

TDeviceSize TBoardImage::OnScreen(int width, int height) const {
    // The screen the window opens on; one of a higher ratio later gets these
    // pixels enlarged.
    return TDeviceSize::OfLogical(width, height, PixelRatio());
}

TDeviceSize TBoardImage::DevicePlace() const {
    const TRect shown = DestinationRect();
    return OnScreen(shown.Width(), shown.Height());
}

void TBoardImage::Loaded() {
    TCustomPanel::Loaded();
    FPicture->ShowAt(DevicePlace());
}

void TBoardImage::AddToMenuWhenIdle(TControlGuard circle, std::function<void()> step) {
    if (!Application) {
        step();
        return;
    }
    FMenuSteps.emplace_back(std::move(circle), std::move(step));
    if (FMenuSteps.size() > 1) return;
    Application->WhenIdle(Guard(), [this] {
        const auto due = std::move(FMenuSteps);
        FMenuSteps.clear();
        for (const auto& [guard, add] : due)
            if (guard.Alive()) add();
    });
}

void TBoardImage::KeepCentred() {
    if (!FPositionRecorded) {
        FInitialLeft = Left();
        FInitialTop = Top();
        FPositionRecorded = true;
    }
    if (!FCenterOnForm || IsDesigning() || !Parent()) return;
    // The parent's full outer size (a window's frame and menu bar included).
    // Never above or left of the client's free area (below a header aligned
    // to the top, say): in a window smaller than the photo, the scroll bars
    // reach all of it from there.
    int freeLeft = 0, freeTop = 0;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        const TControl* c = Parent()->Controls(i);
        if (c == this || !c->Visible()) continue;
        if (c->Align() == TAlign::alTop) freeTop = std::max(freeTop, c->Top() + c->Height());
        if (c->Align() == TAlign::alLeft) freeLeft = std::max(freeLeft, c->Left() + c->Width());
    }
    SetLeft(std::max(freeLeft, (Parent()->Width() - Width()) / 2));
    SetTop(std::max(freeTop, (Parent()->Height() - Height()) / 2));
}

void TBoardImage::ParentResized() {
    // Centring before the parent shows its new size keeps the photo from
    // flashing at its old place; the paint would otherwise do it a frame late.
    if (FPositionRecorded || Showing()) KeepCentred();
}

void TBoardImage::Paint() {
    KeepCentred();
    TCanvas& canvas = Canvas();
    if (IsDesigning()) {
        if (FScale) SetHeight(RoundHalfEven(Width() * FAspectRatio));
        canvas.Pen.Style = TPenStyle::psDash;
        canvas.Pen.Color = clBlack;
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Rectangle(0, 0, Width(), Height());
        canvas.Pen.Style = TPenStyle::psSolid;
        canvas.Brush.Style = TBrushStyle::bsSolid;
    }
    bool saved = FDrawing;
    FDrawing = true;
    struct Restore {
        bool& flag;
        bool saved;
        ~Restore() { flag = saved; }
    } restore{FDrawing, saved};
    if (TGraphic* graphic = FPicture->Graphic()) canvas.StretchDraw(DestinationRect(), *graphic);
}

void TBoardImage::WndProc(TMessage& message) {
    if (message.Msg != WM_OPENFIRSTHIGHLIGHT) {
        TCustomPanel::WndProc(message);
        return;
    }
    if (!FFirst) return;
    // The first parameter is handed on as the relay mark.
    bool relayed = message.WParam != 0;
    FFirst->MouseEnter(relayed);
    FFirst->Click();
    FFirst->MouseLeave(relayed);
}

// ---- definitions -------------------------------------------------------

void TBoardImage::Register() {
    TPublisher<TBoardImage>("TBoardImage", "TComponent")
        .Bounds()
        .Ref("First", &TBoardImage::SetFirst)
        .Ref("Menu", &TBoardImage::SetMenu)
        .Bool("CenterOnForm", &TBoardImage::SetCenterOnForm)
        .Bool("Scale", &TBoardImage::SetScale)
        .Enum("Align", AlignValues, &TControl::SetAlign)
        .Set("Anchors", AnchorKinds, &TControl::SetAnchors)
        .Bool("AutoSize", &TBoardImage::SetAutoSize)
        .Bool("Center", &TBoardImage::SetCenter)
        .Ignored("Constraints")
        .Bool("Enabled", &TControl::SetEnabled)
        .Ignored("ParentShowHint")
        .Picture("Picture", &TBoardImage::Picture)
        .Ignored("PopupMenu")
        .Ignored("ShowHint")
        .Bool("Stretch", &TBoardImage::SetStretch)
        .Bool("Transparent", &TBoardImage::SetTransparent)
        .Bool("Visible", &TControl::SetVisible)
        .MouseEvents()
        .Register();
}
