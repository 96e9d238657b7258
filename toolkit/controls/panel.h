/*
 * Declares TCustomPanel, a TCustomControl whose bevel, border, caption alignment and repaint
 * settings are plain fields with inline getters, and TPanel, which only renames it. Every setter
 * except SetFullRepaint is defined out of line.
 */
#pragma once
// Panels: a flat or bevelled area with an optional centred caption.

#include "toolkit/controls/windowless_host.h"

class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* owner);
    String ClassName() const override { return "TCustomPanel"; }
    // Publishes the class to window definitions.
    static void Register();

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut bevel);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut bevel);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int width);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    bool FullRepaint() const { return FFullRepaint; }
    // Only stored: unlike the other setters it neither compares nor invalidates, and Paint does
    // not read it.
    void SetFullRepaint(bool full) { FFullRepaint = full; }

    TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arPane; }
    String AccessibleName() const override;

protected:
    void Paint() override;

private:
    // Defaults: a one-pixel raised outer bevel, no inner bevel or border, and a centred caption.
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    TBevelCut FBevelInner = TBevelCut::bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
    TAlignment FAlignment = TAlignment::taCenter;
    bool FFullRepaint = true;
};

// Inherits the constructors, so it is built just like TCustomPanel.
class TPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
    String ClassName() const override { return "TPanel"; }
    // Publishes the class to window definitions.
    static void Register();
};
