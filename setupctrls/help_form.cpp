/*
 * Builds the help window for the board page: a centred bold heading, a read-only rich-text
 * explanation made from THelpValues, and a Start button. ComposeHelpDocument writes the RTF,
 * HelpClientSize scales the window to the screen, and Build puts the pieces together and returns
 * the form without showing it. StartButtonClick then hides the window and sends the main window's
 * first board image the message that opens its first highlight.
 */
#include "setupctrls/help_form.h"

#include <algorithm>

#include "setupctrls/board_image.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/rich_edit.h"
#include "toolkit/core/strings.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/screen.h"
#include "toolkit/graphics/rtf.h"

String ComposeHelpDocument(const THelpValues& v) {
    // The names come from the page: set apart, so nothing in them reorders the text.
    const String company = RtfEscape(InsertedName(v.CompanyName));
    const String card = RtfEscape(InsertedName(v.CardName));
    const String series = RtfEscape(v.SeriesSuffix);
    // Colour-table entries count from 0: \cf0 is the grey body text, \cf1 the yellow, \cf2 the
    // blue, \cf3 the red, and \highlight4 the dark grey background behind the yellow and red
    // words.
    String doc = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
                 "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
                 "\\red255\\green64\\blue64;\\red32\\green32\\blue32;}"
                 "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b ";
    // SeriesSuffix is appended with no separator, so it carries its own leading space, as in "Acme
    // Card Series Settings Program".
    doc += company + " " + card + series;
    doc += " Settings Program}\\par\\par\\fs24\r\n";
    doc += "This program will help you configure the option jumpers and settings associated with this product. "
           "You should have the product in-hand when first using this program.\\par\\par\r\n";
    doc += "{\\cf1\\highlight4\\fs24\\b Yellow circles} provide information on configuring jumpers and "
           "switches.\\par\\par\r\n";
    doc += "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional "
           "features of the product family.\\par\\par\r\n";
    doc +=
        "{\\cf3\\highlight4\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
        "controlling the hardware device. Run this settings program again once the card is installed. ";
    doc += "Repeat the {\\cf1\\highlight4 setup circles} (using the same settings) to configure this program, then "
           "perform the "
           "{\\cf3\\highlight4 calibration circles}.\\par\\par\r\n";
    doc += "Mouse over the highlight circles to see configuration or information popups for {\\cf1\\highlight4 setup}, "
           "{\\cf2 features}, and {\\cf3\\highlight4 calibration}. Click a highlight circle to make its popup remain "
           "on-screen. ";
    doc += "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par\r\n";
    if (v.MultiPort) {
        // The first space after \emdash only ends the control word; the second space is the one
        // that appears in the text.
        doc += "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration "
               "options for each port are handled identically; ";
        doc += "this program only shows the setup once, but you need to perform this setup for each group of options "
               "on your device.\\par\\par\r\n";
    }
    if (v.ListsCards) {
        // The card name is used here in its escaped form too, so its quotes and braces stay text
        // inside the sentence.
        doc += "To see a list of " + card + " cards installed, click \"Display " + card +
               " Cards Installed\" under the File menu.\\par\\par\r\n";
    }
    // Closes the group opened by {\rtf1; every group opened in between is closed within its own
    // piece, whichever optional paragraphs were added.
    doc += "}";
    return doc;
}

TPoint HelpClientSize(int screenWidth, int screenHeight) {
    // The window scales by the tighter of the two screen ratios. For example, 1920 x 1080 gives
    // min(2.4, 2.4) = 2.4, so 305 x 138 becomes 732 x 331 (331.2 rounded).
    double s = std::min(screenHeight / 450.0, screenWidth / 800.0);
    // Screens smaller than 800 x 450 keep the factor at 1, so the window never shrinks below 305 x
    // 138.
    if (s < 1) s = 1;
    return {RoundHalfEven(305 * s), RoundHalfEven(138 * s)};
}

THelpForm::THelpForm(TComponent* owner) : TForm(owner) {}

THelpForm* THelpForm::Build(TForm& owner, const THelpValues& values) {
    auto* form = new THelpForm(&owner);
    form->SetName("HelpForm");
    form->SetCaption("Instructions for Settings utility");
    form->SetFormStyle(TFormStyle::fsStayOnTop);
    form->SetPosition(TPosition::poMainFormCenter);

    auto* label = new TLabel(form);
    form->HelpLabel = label;
    label->SetName("HelpLabel");
    label->SetParent(form);
    label->SetAlign(TAlign::alTop);
    label->SetAlignment(TAlignment::taCenter);
    label->Font().SetName("Verdana");
    label->Font().SetSize(12);
    label->Font().SetStyle(fsBold);
    label->Font().SetColor(clWindowText);
    label->SetCaption("How to use this program");

    auto* rich = new TRichEdit(form);
    form->HelpRich = rich;
    rich->SetName("HelpRich");
    rich->SetParent(form);
    rich->SetBounds(0, 24, 305, 73);
    rich->SetReadOnly(true);
    rich->SetScrollBars(TScrollStyle::ssVertical);
    rich->SetColor(RGB(221, 221, 221));
    rich->SetAccessibleName(label->Caption());
    rich->LoadRtf(ComposeHelpDocument(values));

    auto* start = new TButton(form);
    form->StartButton = start;
    start->SetName("StartButton");
    start->SetParent(form);
    start->SetDefault(true);
    // Being both Default and Cancel, the button runs StartButtonClick on Enter as well as on
    // Escape.
    start->SetCancel(true);
    // Only the top and size matter here; the left is set at 183, once the client width is known.
    start->SetBounds(start->Left(), 105, 173, 25);
    start->SetCaption("Start");
    start->SetTabOrder(0);
    start->OnClick = Bind(form, &THelpForm::StartButtonClick);
    rich->SetTabOrder(1);

    // The window first takes the rich edit's 305-pixel width, fits around the children, and adds 8
    // pixels below the button.
    form->SetClientWidth(rich->Width());
    form->FitToChildren();
    form->SetClientHeight(form->ClientHeight() + 8);
    // Anchors are set only after that fit, so the later resize to HelpClientSize stretches the
    // text with the window and keeps the button its distance from the bottom.
    rich->SetAnchors(akLeft | akTop | akRight | akBottom);
    start->SetBounds((form->ClientWidth() - start->Width()) / 2, start->Top(), start->Width(), start->Height());
    start->SetAnchors(akBottom);

    TPoint size = HelpClientSize(Screen->Width(), Screen->Height());
    form->SetClientWidth(size.X);
    form->SetClientHeight(size.Y);
    // That size scrolls the text in our fonts: the window shows it all.
    form->GrowToShowText(*rich);
    return form;
}

void THelpForm::StartButtonClick(TObject*) {
    SetVisible(false);
    // Without an Application or a main form, the click only hides the help.
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (!main) return;
    // Only the main form's direct children are searched, and only the first TBoardImage found
    // receives the message.
    for (int i = 0; i < main->ControlCount(); ++i)
        if (auto* board = dynamic_cast<TBoardImage*>(main->Controls(i))) {
            board->Perform(WM_OPENFIRSTHIGHLIGHT, 0, 0);
            return;
        }
}
