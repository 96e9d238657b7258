#pragma once
// The main window of the settings program: the board photograph with its
// highlight circles, the option panels the popups show, and the menu bar.

#include <memory>
#include <vector>

#include "app/setup_document.h"
#include "app/setup_sheet.h"
#include "setupctrls/three_jumper.h"
#include "toolkit/forms/form.h"

class TOpenDialog;
class TPaintBox;
class TPanel;
class TRadioButton;
class TRadioGroup;
class TSaveDialog;
class TSetupSheetForm;
class TSetupSupporter;

class TMainForm : public TForm, public TSheetSource {
public:
    explicit TMainForm(TComponent* owner);
    String ClassName() const override { return "TMainForm"; }

    // The components the handlers below work on, bound by name when the
    // definition is read; the rest of the page is found by name as needed.
    TSetupSupporter* SetSup = nullptr;
    TThreeJumper* PullJumper1 = nullptr;
    TThreeJumper* RangeJumperPolarity0 = nullptr;
    TThreeJumper* PullJumper0 = nullptr;
    TRadioGroup* PullRadios1 = nullptr;
    TRadioGroup* PullRadios0 = nullptr;
    TRadioGroup* RangeRadios = nullptr;
    TThreeJumper* PowerJumper = nullptr;
    TPanel* ExternalPowerPanel = nullptr;
    TPaintBox* PowerScrewPaint = nullptr;
    TRadioButton* USBPowerRadio = nullptr;
    TRadioButton* ExternalPowerRadio = nullptr;
    TThreeJumper* RangeJumperPolarity1 = nullptr;
    TThreeJumper* RangeJumperGain = nullptr;

    // Help menu commands: each shows (or hides) one of the supporter's
    // windows, once the supporter has built them.
    void Howtousethisprogram1Click(TObject* sender);
    void Closehelpdialog1Click(TObject* sender);
    void DisplayClick(TObject* sender);
    // Closes the main window, which ends the program.
    void Exit2Click(TObject* sender);
    void TechnicalSupport1Click(TObject* sender);
    // Lets the supporter build its windows at the first idle moment, when
    // the application knows its main window.
    void FormCreate(TObject* sender);

    // File > Setup Sheet: opens the sheet window, built the first time, and
    // brings it to the front.
    void SetupSheetClick(TObject* sender);
    TSetupSheetForm* SetupSheet = nullptr;
    // What the sheet shows (setup_sheet.h).
    TSheetState SheetState() const override;
    TSheetState SheetFactoryState() const override { return FFactorySheet; }
    std::vector<TJumperLook> SheetJumperLooks() const override;
    TBoardImage* SheetBoard() const override;
    String SheetBoardName() const override;
    String SheetSetupNote() const override;

    // The board's setup as a document, its file and its changes; there
    // once the page is loaded.
    TSetupDocument& Document() const { return *FDocument; }
    // File menu commands: each reports what goes wrong in a message box.
    void OpenSetupClick(TObject* sender);
    void SaveSetupClick(TObject* sender);
    void FactorySettingsClick(TObject* sender);
    TOpenDialog* SetupOpenDialog = nullptr;
    TSaveDialog* SetupSaveDialog = nullptr;

    // Each setting is shown twice, as radio choices and as drawn jumpers;
    // these keep the two in step whichever the user changes.
    void PullJumper1Click(TObject* sender);
    void PullRadios0Click(TObject* sender);
    void PullRadios1Click(TObject* sender);
    void PullJumper0Click(TObject* sender);
    void RangeRadiosClick(TObject* sender);
    void RangeJumperPolarityClick(TObject* sender);
    void PowerScrewPaintPaint(TObject* sender);
    void PowerRadioClick(TObject* sender);
    void PowerJumperClick(TObject* sender);
    void RangeJumperGainClick(TObject* sender);

protected:
    // Adds the setup files' and the setup sheet's entries to the File menu,
    // whatever page was read.
    void Loaded() override;
    // Keeps the page's own setup as its factory settings, and follows every
    // option control and jumper from then on.
    void DefinitionLoaded() override;
    // With changes not saved to the file in use, asks whether to save them.
    bool CanClose() override;

private:
    void SetRangeFromJumpers(TJumperState polarity, TJumperState gain);
    // The board a setup of this page names: the card name and series.
    String SetupBoard() const;
    // A choice, a jumper or the file in use changed: the title and an open
    // sheet follow.
    void OptionsChanged();
    // Asks what becomes of changes not saved before they would go: true to
    // go on (saved, or discarded), false to stay.
    bool ChangesMayGo();
    // Saves the setup there; a fault is shown in a message box, and false.
    bool SaveShowingFault(const String& path);
    void UpdateTitle();

    String FBaseCaption;
    std::unique_ptr<TSetupDocument> FDocument;
    TSheetState FFactorySheet;
};

extern TMainForm* MainForm;

// Makes TMainForm known to window definitions.
void RegisterMainForm();
// Makes every class the program's window definitions name known: the
// toolkit's, the setup components' and TMainForm.
void RegisterProgramClasses();

// The embedded definition of the main window.
constexpr const char* MainFormDefinition = "main_form.def";
