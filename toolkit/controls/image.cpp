/*
 * Shows a picture without a window of its own. Each change to the picture repaints the control
 * and, with AutoSize on, resizes it to the picture. Paint draws the picture stretched, centred or
 * at the top left.
 */
#include "toolkit/controls/image.h"

#include "toolkit/components/publisher.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    StoreBounds(0, 0, 105, 105);
    FPicture.OnChange = [this](TObject*) { PictureChanged(); };
}

void TImage::PictureChanged() {
    // A picture with no width or height leaves the size alone, so AutoSize never shrinks the
    // control to nothing.
    if (FAutoSize && FPicture.Width() > 0 && FPicture.Height() > 0)
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
    Invalidate();
}

void TImage::SetAutoSize(bool autoSize) {
    if (autoSize == FAutoSize) return;
    FAutoSize = autoSize;
    PictureChanged();
}

void TImage::SetStretch(bool stretch) {
    if (stretch == FStretch) return;
    FStretch = stretch;
    Invalidate();
}

void TImage::SetCenter(bool center) {
    if (center == FCenter) return;
    FCenter = center;
    Invalidate();
}

void TImage::Paint() {
    const TGraphic* graphic = FPicture.Graphic();
    if (!graphic || graphic->Empty()) return;
    if (FStretch) {
        Canvas().StretchDraw(ClientRect(), *graphic);
    } else if (FCenter) {
        // Integer halves are used: a 30-wide graphic in a 105-wide image starts at 37. A graphic
        // larger than the control gets a negative offset.
        Canvas().Draw((Width() - graphic->Width()) / 2, (Height() - graphic->Height()) / 2, *graphic);
    } else {
        Canvas().Draw(0, 0, *graphic);
    }
}

void TImage::Register() {
    TPublisher<TImage>("TImage", "TGraphicControl")
        .Bounds()
        .Placement()
        .Bool("AutoSize", &TImage::SetAutoSize)
        .Bool("Center", &TImage::SetCenter)
        .Picture("Picture", &TImage::Picture)
        .Bool("Stretch", &TImage::SetStretch)
        .MouseEvents()
        .Register();
}
