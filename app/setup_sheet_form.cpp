#include "app/setup_sheet_form.h"

#include <algorithm>

#include "toolkit/controls/button.h"
#include "toolkit/controls/page_preview.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/core/clipboard.h"
#include "toolkit/core/strings.h"
#include "toolkit/forms/file_dialogs.h"
#include "toolkit/forms/screen.h"

namespace {

constexpr int BarHeight = 41;
constexpr int MinClientWidth = 520;
constexpr int PngDotsPerInch = 150;

TButton* AddButton(TSetupSheetForm& form, TPanel& bar, const String& name, const String& caption, int left,
                   int tabOrder, void (TSetupSheetForm::*click)(TObject*)) {
    auto* button = new TButton(&form);
    button->SetName(name);
    button->SetParent(&bar);
    button->SetBounds(left, 8, 81, 25);
    button->SetCaption(caption);
    button->SetTabOrder(tabOrder);
    button->OnClick = Bind(&form, click);
    return button;
}

TRadioButton* AddPaper(TSetupSheetForm& form, TPanel& bar, const String& name, const String& caption, int left,
                       int tabOrder) {
    auto* radio = new TRadioButton(&form);
    radio->SetName(name);
    radio->SetParent(&bar);
    radio->SetBounds(left, 12, 64, 17);
    radio->SetCaption(caption);
    radio->SetTabOrder(tabOrder);
    return radio;
}

}  // namespace

TSetupSheetForm::TSetupSheetForm(TForm& owner, const TSheetSource& source) : TForm(&owner), FSource(source) {
    SetName("SetupSheetForm");
    SetCaption("Setup Sheet");
    // A window of its own, placed by the window manager and sized freely;
    // in the popups' layer, so that opened, it is never hidden under them.
    SetPosition(TPosition::poDefault);
    SetFormStyle(TFormStyle::fsStayOnTop);

    ButtonPanel = new TPanel(this);
    ButtonPanel->SetName("ButtonPanel");
    ButtonPanel->SetParent(this);
    ButtonPanel->SetBevelOuter(TBevelCut::bvNone);
    ButtonPanel->SetCaption("");
    ButtonPanel->SetHeight(BarHeight);
    ButtonPanel->SetAlign(TAlign::alBottom);
    PrintButton = AddButton(*this, *ButtonPanel, "PrintButton", "&Print\u2026", 8, 0,
                            &TSetupSheetForm::PrintButtonClick);
    SaveButton = AddButton(*this, *ButtonPanel, "SaveButton", "&Save\u2026", 97, 1, &TSetupSheetForm::SaveButtonClick);
    CopyButton = AddButton(*this, *ButtonPanel, "CopyButton", "&Copy", 186, 2, &TSetupSheetForm::CopyButtonClick);
    A4Radio = AddPaper(*this, *ButtonPanel, "A4Radio", "&A4", 281, 3);
    LetterRadio = AddPaper(*this, *ButtonPanel, "LetterRadio", "&Letter", 345, 4);
    CloseButton = AddButton(*this, *ButtonPanel, "CloseButton", "Close", 0, 5, &TSetupSheetForm::CloseButtonClick);
    CloseButton->SetCancel(true);  // Esc closes the window

    Preview = new TPagePreview(this);
    Preview->SetName("Preview");
    Preview->SetParent(this);
    Preview->SetAlign(TAlign::alClient);
    // A screen reader reads the sheet's table from the picture's description.
    Preview->SetAccessibleName("Setup sheet");

    const bool letter = DefaultPaperSize() == TPaperSize::psLetter;
    (letter ? LetterRadio : A4Radio)->SetChecked(true);
    Preview->SetPaper(letter ? TPaperSize::psLetter : TPaperSize::psA4);
    A4Radio->OnClick = Bind(this, &TSetupSheetForm::PaperClick);
    LetterRadio->OnClick = Bind(this, &TSetupSheetForm::PaperClick);

    SaveDialog = new TSaveDialog(this);
    SaveDialog->Title = "Save Setup Sheet";
    SaveDialog->FileTypes = {{"PDF document", "pdf"}, {"PNG picture", "png"}};

    // The paper as tall as the screen allows, the window as wide as it needs.
    const TPaperExtent paper = PaperExtent(TPaperSize::psA4);
    const int clientHeight = std::clamp(Screen ? Screen->Height() - 160 : 700, 360, 940);
    const int previewWidth = int((clientHeight - BarHeight - 16) * paper.Width / paper.Height) + 16;
    // Never narrower than the button bar, so Close stays clear of the paper choice.
    SetClientWidth(std::max(previewWidth, MinClientWidth));
    SetClientHeight(clientHeight);
    SetMinimumSize(MinClientWidth, 360);
    CloseButton->SetLeft(ClientWidth() - CloseButton->Width() - 8);
    CloseButton->SetAnchors(akRight | akTop);
}

const TPrintPage& TSetupSheetForm::Page() const { return Preview->Page(); }

TPaperSize TSetupSheetForm::Paper() const { return Preview->Paper(); }

String TSetupSheetForm::Text() const {
    return SheetText(InsertedName(FSource.SheetBoardName()) + " Setup Sheet, " + FDate, FRows);
}

void TSetupSheetForm::Refresh() {
    FDate = Today ? Today() : TodaysDate();
    const TSheetState state = FSource.SheetState();
    FRows = SheetRows(state, FSource.SheetFactoryState());
    if (!FPhoto || !(state == FPhotoState)) {
        FPhoto = SheetPhotoOf(FSource, state);
        FPhotoState = state;
    }
    Preview->SetPage(SheetPage(InsertedName(FSource.SheetBoardName()), FDate, FSource.SheetSetupNote(), FRows, FPhoto));
    Preview->SetAccessibleDescription(Text());
}

void TSetupSheetForm::PrintButtonClick(TObject*) {
    Refresh();
    PrintPage(Page(), Paper(), FileName(), this);
}

void TSetupSheetForm::SaveButtonClick(TObject*) {
    Refresh();
    if (SaveDialog->FileName.empty()) {
        // Where and as Print to File proposes its file, so both start alike;
        // the dialog keeps the folder chosen last from then on.
        SaveDialog->FileName = PrintFileFolder() + "/" + FileName();
        SaveDialog->FileTypeIndex = 0;
    }
    if (!SaveDialog->Execute()) return;
    if (SaveDialog->FileTypeIndex == 1) SavePageAsPng(Page(), Paper(), PngDotsPerInch, SaveDialog->FileName);
    else SavePageAsPdf(Page(), Paper(), SaveDialog->FileName);
}

String TSetupSheetForm::FileName() const {
    // Qt's print dialog proposes the document's name less its extension,
    // and ".pdf": a name that ends in ".pdf" keeps a dot in the board's name.
    return FileNamePart(FSource.SheetBoardName()) + " setup sheet " + FDate + ".pdf";
}

void TSetupSheetForm::CopyButtonClick(TObject*) {
    Refresh();
    SetClipboardText(Text());
}

void TSetupSheetForm::CloseButtonClick(TObject*) { Close(); }

void TSetupSheetForm::PaperClick(TObject*) {
    Preview->SetPaper(LetterRadio->Checked() ? TPaperSize::psLetter : TPaperSize::psA4);
}
