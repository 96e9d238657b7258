#pragma once
// The main window of the settings program: the board photograph with its
// highlight circles, the option panels the popups show, and the menu bar.

#include <ctime>
#include <vector>

#include "app/setup_file.h"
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

    // The board's setup as a file (setup_file.h). The file in use is the
    // one opened or saved last; none at first.
    const String& SetupFileName() const { return FSetupFile; }
    // A file is in use, and the page's setup is not what it holds.
    bool SetupModified() const;
    // The board a setup of this page names: the card name and series.
    String SetupBoard() const;
    TBoardSetup CurrentSetup() const;
    // Sets the page from the file in one step and uses that file; throws
    // ESetupError, the page left as it was.
    void OpenSetup(const String& path);
    // The same for a setup read from that file already.
    void OpenSetup(const String& path, const TBoardSetup& setup);
    // Writes the page's setup to the file and uses it; throws
    // std::runtime_error, any file already there left whole.
    void SaveSetup(const String& path);
    // Every option back to what the page defines; the jumpers follow.
    void FactorySettings();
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
    // A choice, a jumper or the file in use changed: the title and an open
    // sheet follow.
    void OptionsChanged();
    // Sets a whole setup, as one change, without bringing the title and the
    // sheet up to date.
    void ApplyWhole(const TBoardSetup& setup, const String& fileName);
    // Uses the file, its setup as it stands now, saved at that time.
    void UseFile(const String& path, std::time_t savedAt);
    // Asks what becomes of changes not saved before they would go: true to
    // go on (saved, or discarded), false to stay.
    bool ChangesMayGo();
    void UpdateTitle();

    String FBaseCaption;
    String FSetupFile;
    TBoardSetup FSavedSetup;
    std::time_t FSavedAt = 0;
    TBoardSetup FFactory;
    TSheetState FFactorySheet;
    int FApplying = 0;
};

extern TMainForm* MainForm;

// Makes TMainForm known to window definitions.
void RegisterMainForm();
// Makes every class the program's window definitions name known: the
// toolkit's, the setup components' and TMainForm.
void RegisterProgramClasses();

// The embedded definition of the main window.
constexpr const char* MainFormDefinition = "main_form.def";
