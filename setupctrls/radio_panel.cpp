/*
 * Builds the option panel hidden, at the popups' minimum width and the default panel height, and
 * keeps the anchors meant for a hosting popup apart from the ones it uses on the page. In a
 * designer it hides itself after its first paint, once. Register publishes its bounds, properties
 * and handlers to window definitions under the panel's class name.
 */
#include "setupctrls/radio_panel.h"

#include "setupctrls/popup_metrics.h"
#include "toolkit/components/publisher.h"

TRadioPanel::TRadioPanel(TComponent* owner) : TCustomPanel(owner) {
    // Left and top only while the panel sits on the page; the anchors for its life in a popup are
    // kept in FFinalAnchors.
    SetAnchors(akLeft | akTop);
    SetBevelOuter(TBevelCut::bvNone);
    // Keeps the current position; only the size is set, for example 194 by 100, until a definition
    // gives bounds.
    SetBounds(Left(), Top(), PopupMinWidth, RadioPanelDefaultHeight);
    SetVisible(false);
}

void TRadioPanel::SetFinalAnchors(TAnchors anchors) {
    // While hosted the anchors change at once; otherwise they are only stored, so the panel stays
    // anchored left and top.
    if (FHosted) SetAnchors(anchors);
    FFinalAnchors = anchors;
}

void TRadioPanel::Paint() {
    // A designer shows the panel once so it can be laid out, then hides it.
    if (IsDesigning() && !FDesignHidden) {
        // FDesignHidden makes this happen on the first design-time paint only; at run time the
        // flag stays false and Paint never changes visibility.
        SetVisible(false);
        FDesignHidden = true;
    }
    TCustomPanel::Paint();
}

// ---- definitions -------------------------------------------------------

void TRadioPanel::Register() {
    // The three sizes take SizeRange; OnRadioChange is stored here but the panel never raises it.
    TPublisher<TRadioPanel>("TRadioPanel", "TComponent")
        .Bounds()
        .Bool("RadioEnabled", &TRadioPanel::SetRadioEnabled)
        .Strings("Lines", &TRadioPanel::SetLines)
        .Int("MemoHeight", &TRadioPanel::SetMemoHeight, SizeRange)
        .Enum("Align", AlignValues, &TControl::SetAlign)
        .Set("FinalAnchors", AnchorKinds, &TRadioPanel::SetFinalAnchors)
        .Enum("BevelInner", BevelCutValues, &TCustomPanel::SetBevelInner)
        .Enum("BevelOuter", BevelCutValues, &TCustomPanel::SetBevelOuter)
        .Int("BevelWidth", &TCustomPanel::SetBevelWidth, SizeRange)
        .Ignored("BiDiMode")
        .Int("BorderWidth", &TCustomPanel::SetBorderWidth, SizeRange)
        .Enum("BorderStyle", BorderStyleValues, &TCustomPanel::SetBorderStyle)
        .Color("Color", &TControl::SetColor)
        .Ignored("Constraints")
        .Ignored("Ctl3D")
        .Bool("Enabled", &TControl::SetEnabled)
        .Bool("FullRepaint", &TCustomPanel::SetFullRepaint)
        .Ignored("ParentBiDiMode")
        .Bool("ParentColor", &TControl::SetParentColor)
        .Ignored("ParentCtl3D")
        .Bool("ParentFont", &TControl::SetParentFont)
        .Ignored("ParentShowHint")
        .Ignored("PopupMenu")
        .Ignored("ShowHint")
        .Int("TabOrder", &TWinControl::SetTabOrder)
        .Bool("TabStop", &TWinControl::SetTabStop)
        .Bool("Visible", &TControl::SetVisible)
        .Event("OnRadioChange", &TRadioPanel::OnRadioChange)
        .Event("OnActivate", &TRadioPanel::OnActivate)
        .Event("OnDeactivate", &TRadioPanel::OnDeactivate)
        .MouseEvents()
        .Register();
}
