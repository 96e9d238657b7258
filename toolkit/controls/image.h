/*
 * Declares the picture control. Its settings are plain flags read by Paint, where Stretch wins
 * over Center when both are set.
 */
#pragma once
// A windowless control that shows a picture.

#include "toolkit/controls/control.h"
#include "toolkit/graphics/picture.h"

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    String ClassName() const override { return "TImage"; }
    // Publishes the class to window definitions.
    static void Register();

    TPicture& Picture() { return FPicture; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool stretch);
    bool Center() const { return FCenter; }
    void SetCenter(bool center);

protected:
    void Paint() override;

private:
    void PictureChanged();
    // The picture's change handler, set in the constructor, calls PictureChanged, so a new graphic
    // resizes and repaints the control.
    TPicture FPicture;
    bool FAutoSize = false;
    bool FStretch = false;
    bool FCenter = false;
};
