/*
 * Adds a read-only, wrapped, vertically scrolled text and a Close button to a window, then fits
 * the window around them. Callers add the parts first, set the text, then call FitTextWindow.
 */
#include "setupctrls/text_window.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/memo.h"

TTextWindowParts AddTextAndClose(TForm& form, const String& textName, int closeLeft, TNotifyEvent closeClick) {
    TTextWindowParts parts;
    parts.Text = new TMemo(&form);
    parts.Text->SetName(textName);
    parts.Text->SetParent(&form);
    parts.Text->SetBounds(8, 8, 305, 89);
    parts.Text->SetReadOnly(true);
    parts.Text->SetScrollBars(TScrollStyle::ssVertical);
    parts.Text->SetWordWrap(true);

    parts.Close = new TButton(&form);
    parts.Close->SetName("CloseButton");
    parts.Close->SetParent(&form);
    parts.Close->SetBounds(closeLeft, 105, 73, 25);
    // Esc clicks Close.
    parts.Close->SetCancel(true);
    parts.Close->SetCaption("Close");
    // Close comes first in tab order, so the keyboard starts on it, not in the text.
    parts.Close->SetTabOrder(0);
    parts.Close->OnClick = std::move(closeClick);
    parts.Text->SetTabOrder(1);
    return parts;
}

void FitTextWindow(TForm& form, const TTextWindowParts& parts, bool centreClose) {
    // Centring below uses the client width this fit gives.
    form.FitToChildren();
    // Set after fitting, so the text then grows with the window.
    parts.Text->SetAnchors(akLeft | akTop | akRight | akBottom);
    if (centreClose) {
        TButton& close = *parts.Close;
        close.SetBounds((form.ClientWidth() - close.Width()) / 2, close.Top(), close.Width(), close.Height());
    }
    parts.Close->SetAnchors(akBottom);
    // The page's size scrolled the text in our fonts: the window shows it all.
    form.GrowToShowText(*parts.Text);
}
