/*
 * Makes the technical-support text from the company name and the call instructions and builds the
 * hidden support window around it, with a read-only text and a Close button.
 */
#include "setupctrls/tech_form.h"
#include "setupctrls/text_window.h"
#include "toolkit/controls/memo.h"
#include "toolkit/core/strings.h"

String TechSupportText(const String& companyName, const String& callHowText) {
    // The page's words, set apart: nothing in them reorders the text around.
    const String company = InsertedName(companyName), callHow = InsertedName(callHowText);
    // The company name appears twice; the paragraphs are split by a CR LF pair twice over, leaving
    // one empty line.
    return "There are several ways to get technical support. First and fastest is to skim the relevant sections of "
           "the manual. However, some questions require personal assistance, and " +
           company + " stands ready to provide that help. You can call us " + callHow +
           " for any of your product questions.\r\n\r\n"
           "In order to provide the best and fastest support possible, we ask that you be at your computer when you "
           "call, and have the " +
           company + " product manual and Software Master CD at hand.";
}

TTechForm::TTechForm(TComponent* owner) : TForm(owner) {}

TTechForm* TTechForm::Build(TForm& owner, const String& companyName, const String& callHow, TNotifyEvent closeClick) {
    auto* form = new TTechForm(&owner);
    form->SetName("TechForm");
    form->SetCaption("Technical Support");
    // Stays above other windows; only its position is left to the system.
    form->SetFormStyle(TFormStyle::fsStayOnTop);
    form->SetPosition(TPosition::poDefaultPosOnly);

    // The Close left edge passed here is replaced, because FitTextWindow below centres the button.
    TTextWindowParts parts = AddTextAndClose(*form, "TechMemo", 165, std::move(closeClick));
    form->TechMemo = parts.Text;
    form->CloseButton = parts.Close;
    parts.Text->SetText(TechSupportText(companyName, callHow));
    // A name for accessibility tools, apart from the control's name.
    parts.Text->SetAccessibleName("Support");
    // Fitting runs after the text is set, so the window grows to the full support text.
    FitTextWindow(*form, parts, true);
    return form;
}
