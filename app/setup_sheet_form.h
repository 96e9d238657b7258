#pragma once
// The Setup Sheet window: the page as it prints, following the choices made
// on the main window while it is open, with Print, Save, Copy and Close.

#include <functional>
#include <memory>

#include "app/setup_sheet.h"
#include "toolkit/forms/form.h"

class TButton;
class TPagePreview;
class TPanel;
class TRadioButton;
class TSaveDialog;

class TSetupSheetForm : public TForm {
public:
    // Owned by the main window and hidden, never destroyed, when closed;
    // shows what the source gives.
    TSetupSheetForm(TForm& owner, const TSheetSource& source);
    String ClassName() const override { return "TSetupSheetForm"; }

    TPagePreview* Preview = nullptr;
    TPanel* ButtonPanel = nullptr;
    TButton* PrintButton = nullptr;
    TButton* SaveButton = nullptr;
    TButton* CopyButton = nullptr;
    TButton* CloseButton = nullptr;
    TRadioButton* A4Radio = nullptr;
    TRadioButton* LetterRadio = nullptr;
    TSaveDialog* SaveDialog = nullptr;

    // Reads the main window's choices again; the preview follows.
    void Refresh();
    const std::vector<TSheetRow>& Rows() const { return FRows; }
    const TPrintPage& Page() const;
    TPaperSize Paper() const;
    // What Copy puts on the clipboard: the heading and the table.
    String Text() const;
    // The file name Save and Print to File propose: "BOARD setup sheet DATE.pdf".
    String FileName() const;
    // The date the sheet carries, asked at each refresh; tests fix it.
    std::function<String()> Today = TodaysDate;

    void PrintButtonClick(TObject* sender);
    void SaveButtonClick(TObject* sender);
    void CopyButtonClick(TObject* sender);
    void CloseButtonClick(TObject* sender);
    void PaperClick(TObject* sender);

private:
    const TSheetSource& FSource;
    std::vector<TSheetRow> FRows;
    String FDate;
    std::shared_ptr<const TBitmap> FPhoto;
    TSheetState FPhotoState;
};
