#include "app/main_form.h"

#include "app/option_mappings.h"
#include "app/page_setup.h"
#include "app/screw_terminal.h"
#include "app/setup_sheet.h"
#include "app/setup_sheet_form.h"
#include "setupctrls/board_highlight.h"
#include "setupctrls/board_image.h"
#include "setupctrls/help_form.h"
#include "setupctrls/radio_panel.h"
#include "setupctrls/register_classes.h"
#include "setupctrls/setup_supporter.h"
#include "setupctrls/tech_form.h"
#include "toolkit/components/publisher.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/paint_box.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/radio_group.h"
#include "toolkit/core/strings.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/file_dialogs.h"
#include "toolkit/forms/menus.h"
#include "toolkit/forms/register_classes.h"

TMainForm* MainForm = nullptr;

// Each string is the name the definition gives the component or handler. A field stays null if the
// page names no such component.
TMainForm::TMainForm(TComponent* owner) : TForm(owner) {
    Field("SetSup", SetSup);
    Field("PullJumper1", PullJumper1);
    Field("RangeJumperPolarity0", RangeJumperPolarity0);
    Field("PullJumper0", PullJumper0);
    Field("PullRadios1", PullRadios1);
    Field("PullRadios0", PullRadios0);
    Field("RangeRadios", RangeRadios);
    Field("PowerJumper", PowerJumper);
    Field("ExternalPowerPanel", ExternalPowerPanel);
    Field("PowerScrewPaint", PowerScrewPaint);
    Field("USBPowerRadio", USBPowerRadio);
    Field("ExternalPowerRadio", ExternalPowerRadio);
    Field("RangeJumperPolarity1", RangeJumperPolarity1);
    Field("RangeJumperGain", RangeJumperGain);

    Publish("Howtousethisprogram1Click", &TMainForm::Howtousethisprogram1Click);
    Publish("Closehelpdialog1Click", &TMainForm::Closehelpdialog1Click);
    Publish("DisplayClick", &TMainForm::DisplayClick);
    Publish("Exit2Click", &TMainForm::Exit2Click);
    Publish("TechnicalSupport1Click", &TMainForm::TechnicalSupport1Click);
    Publish("FormCreate", &TMainForm::FormCreate);
    Publish("PullJumper1Click", &TMainForm::PullJumper1Click);
    Publish("PullRadios0Click", &TMainForm::PullRadios0Click);
    Publish("PullRadios1Click", &TMainForm::PullRadios1Click);
    Publish("PullJumper0Click", &TMainForm::PullJumper0Click);
    Publish("RangeRadiosClick", &TMainForm::RangeRadiosClick);
    Publish("RangeJumperPolarityClick", &TMainForm::RangeJumperPolarityClick);
    Publish("PowerScrewPaintPaint", &TMainForm::PowerScrewPaintPaint);
    Publish("PowerRadioClick", &TMainForm::PowerRadioClick);
    Publish("PowerJumperClick", &TMainForm::PowerJumperClick);
    Publish("RangeJumperGainClick", &TMainForm::RangeJumperGainClick);
}

void TMainForm::Exit2Click(TObject*) { Close(); }

void TMainForm::Loaded() {
    TForm::Loaded();
    TMenuItem* file = Menu() ? Menu()->Items()->Find("&File") : nullptr;
    if (!file) return;
    // Before Exit, or at the end of a File menu without it.
    const TMenuItem* exit = file->Find("&Exit");
    // Insertion starts at the end, or at Exit's index when Exit exists, and each add moves it on.
    // For example, with [Print, Exit], the seven new entries go to indexes 1 to 7 and Exit ends at
    // 8.
    int at = file->Count();
    for (int j = 0; exit && j < file->Count(); ++j)
        if (file->Items(j) == exit) at = j;
    auto add = [&](const String& name, const String& caption, const String& keys, void (TMainForm::*click)(TObject*)) {
        auto* entry = new TMenuItem(file);
        // UniqueName keeps these names from clashing with entries the page already has.
        entry->SetName(file->UniqueName(name));
        entry->SetCaption(caption);
        entry->SetShortCut(keys);
        // Separators ("-") get no click handler.
        if (click) entry->OnClick = Bind(this, click);
        file->Insert(at++, entry);
    };
    add("OpenSetup", "&Open Setup\u2026", "Ctrl+O", &TMainForm::OpenSetupClick);
    add("SaveSetup", "&Save Setup\u2026", "Ctrl+S", &TMainForm::SaveSetupClick);
    add("SetupFilesEnd", "-", "", nullptr);
    add("FactorySettings", "&Factory Settings", "", &TMainForm::FactorySettingsClick);
    add("FactoryEnd", "-", "", nullptr);
    add("SetupSheet", "Setup S&heet\u2026", "", &TMainForm::SetupSheetClick);
    // The closing separator goes in only when Exit follows it; at the menu's end it would trail.
    if (exit) add("SheetEnd", "-", "", nullptr);
}

void TMainForm::DefinitionLoaded() {
    TForm::DefinitionLoaded();
    // Kept before any title change, because UpdateTitle builds every title from it.
    FBaseCaption = Caption();
    FDocument = std::make_unique<TSetupDocument>(*this, SetupBoard());
    FDocument->OnChange = [this] { OptionsChanged(); };
    // Taken right after the definition is read, before any setup file is opened, so the page's own
    // choices count as the factory state.
    FFactorySheet = SheetState();
    // Every change, whichever control made it and whatever handler the page
    // gave it, reaches the title and the sheet.
    ForEachSetupControl(*this, [this](TControl& control) {
        // The page's handler is captured by value and runs first, so it can bring radios and
        // jumpers in line before the title and the sheet read them.
        control.OnClick = [this, handler = control.OnClick](TObject* sender) {
            if (handler) handler(sender);
            OptionsChanged();
        };
    });
}

void TMainForm::SetupSheetClick(TObject*) {
    // Built on first use and kept, so later clicks only refresh and show it.
    if (!SetupSheet) SetupSheet = new TSetupSheetForm(*this, *this);
    SetupSheet->Refresh();
    SetupSheet->ShowForm();
}

void TMainForm::OptionsChanged() {
    // While the document reports Setting(), the clicks it causes update neither the title nor the
    // sheet.
    if (FDocument->Setting()) return;
    UpdateTitle();
    if (SetupSheet && SetupSheet->Visible()) SetupSheet->Refresh();
}

namespace {

// A file's name as the program's own texts show it.
String ShownName(const String& path) { return InsertedName(FileNameOf(path)); }

}  // namespace

// Without a supporter, the form's own name stands in for the board.
String TMainForm::SetupBoard() const { return SetSup ? SetSup->CardName() + SetSup->SeriesSuffix() : Name(); }

void TMainForm::UpdateTitle() {
    const String& file = FDocument->FileName();
    // For example, a modified file gives "*" plus the shown name, then " – " and the page's
    // caption; with no file in use, only the caption is shown.
    if (file.empty()) return SetCaption(FBaseCaption);
    const String name = BaseNameOf(file);
    SetCaption((FDocument->Modified() ? "*" : "") + InsertedName(name) + " \u2013 " + FBaseCaption);
}

bool TMainForm::ChangesMayGo() {
    if (!FDocument->Modified()) return true;
    switch (Application->MessageBox("The setup has changes that are not saved in " + ShownName(FDocument->FileName()) +
                                        ".\nSave them before they are lost?",
                                    "Save Setup", MB_SAVEDISCARDCANCEL | MB_ICONQUESTION)) {
    // A failed save returns false, so the window stays and the changes are kept.
    case IDSAVE: return SaveShowingFault(FDocument->FileName());
    case IDDISCARD: return true;
    // Cancel, or any other answer, keeps the changes and stops the action.
    default: return false;
    }
}

bool TMainForm::CanClose() { return ChangesMayGo(); }

namespace {

// Where a setup dialog starts: beside the file in use, else where sheets go.
String SetupFolder(const String& fileInUse) { return fileInUse.empty() ? PrintFileFolder() : FolderOf(fileInUse); }

// Shared by the open and save dialogs, so both offer the same extension.
const TFileType SetupFileType{"Board setup", SetupExtension};

}  // namespace

void TMainForm::OpenSetupClick(TObject*) {
    if (!ChangesMayGo()) return;
    if (!SetupOpenDialog) {
        SetupOpenDialog = new TOpenDialog(this);
        SetupOpenDialog->Title = "Open Setup";
        SetupOpenDialog->FileTypes = {SetupFileType};
    }
    const String& file = FDocument->FileName();
    // With no file in use, a name the dialog already holds is kept, so the path last picked comes
    // back after a failed open.
    if (SetupOpenDialog->FileName.empty() || !file.empty()) SetupOpenDialog->FileName = SetupFolder(file);
    if (!SetupOpenDialog->Execute()) return;
    try {
        FDocument->Open(SetupOpenDialog->FileName);
    } catch (const std::exception& e) {
        // The fault is shown and swallowed; the command ends here.
        Application->MessageBox("The setup was not opened; nothing has changed.\n\n" + ShownFault(e), "Open Setup",
                                MB_ICONERROR);
    }
}

void TMainForm::SaveSetupClick(TObject*) {
    if (!SetupSaveDialog) {
        SetupSaveDialog = new TSaveDialog(this);
        SetupSaveDialog->Title = "Save Setup";
        SetupSaveDialog->FileTypes = {SetupFileType};
    }
    const String& file = FDocument->FileName();
    // With a file in use, it is offered again. Otherwise the suggestion is the folder, then the
    // board's name as a file name part, then " setup." and the extension.
    SetupSaveDialog->FileName = !file.empty()
                                    ? file
                                    : SetupFolder(file) + "/" + FileNamePart(SetupBoard()) + " setup." + SetupExtension;
    // The result is not needed here: SaveShowingFault has already shown any fault.
    if (SetupSaveDialog->Execute()) SaveShowingFault(SetupSaveDialog->FileName);
}

bool TMainForm::SaveShowingFault(const String& path) {
    try {
        FDocument->Save(path);
        return true;
    } catch (const std::exception& e) {
        Application->MessageBox("The setup was not saved.\n\n" + ShownFault(e), "Save Setup", MB_ICONERROR);
        return false;
    }
}

void TMainForm::FactorySettingsClick(TObject*) { FDocument->ToFactory(); }

String TMainForm::SheetSetupNote() const {
    // With no file in use, the note is empty.
    if (FDocument->FileName().empty()) return {};
    char when[32];
    std::tm local{};
    const std::time_t savedAt = FDocument->SavedAt();
    localtime_r(&savedAt, &local);
    // The "YYYY-MM-DD HH:MM" form is 16 characters, well within the 32-byte buffer.
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    return "Setup file " + ShownName(FDocument->FileName()) + ", saved " + when +
           (FDocument->Modified() ? ", with changes made since" : "");
}

namespace {

String ChosenItem(const TRadioGroup& group) {
    const int index = group.ItemIndex();
    // No choice (index -1) or an index beyond the items gives an empty string.
    return index >= 0 && index < group.Items().Count() ? group.Items()[index] : String();
}

}  // namespace

TSheetState TMainForm::SheetState() const {
    TSheetState s;
    // With neither radio checked, Power is empty.
    s.Power = USBPowerRadio->Checked()        ? USBPowerRadio->Caption()
              : ExternalPowerRadio->Checked() ? ExternalPowerRadio->Caption()
                                              : String();
    s.Range = ChosenItem(*RangeRadios);
    s.Bias03 = ChosenItem(*PullRadios0);
    s.Bias47 = ChosenItem(*PullRadios1);
    s.PowerCap = PowerJumper->JumperState();
    s.PolarityCap0 = RangeJumperPolarity0->JumperState();
    s.PolarityCap1 = RangeJumperPolarity1->JumperState();
    s.GainCap = RangeJumperGain->JumperState();
    s.PullCap0 = PullJumper0->JumperState();
    s.PullCap1 = PullJumper1->JumperState();
    return s;
}

std::vector<TJumperLook> TMainForm::SheetJumperLooks() const {
    // Given in the same order as the jumper fields of TSheetState: power, polarity 0, polarity 1,
    // gain, pull 0, pull 1.
    return {PowerJumper->Look(),     RangeJumperPolarity0->Look(), RangeJumperPolarity1->Look(),
            RangeJumperGain->Look(), PullJumper0->Look(),          PullJumper1->Look()};
}

TBoardImage* TMainForm::SheetBoard() const {
    // The page owns every component it holds, whatever it is nested in.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* board = dynamic_cast<TBoardImage*>(Components(i))) return board;
    // The first board image found is used; a page without one gives null.
    return nullptr;
}

String TMainForm::SheetBoardName() const { return SetSup ? SetSup->CardName() : String(); }

void TMainForm::FormCreate(TObject*) { Application->OnIdle = Bind(SetSup, &TSetupSupporter::ApplicationIdle); }

void TMainForm::Howtousethisprogram1Click(TObject*) {
    // Until the supporter has built its windows, these commands do nothing.
    if (SetSup->HelpForm) SetSup->HelpForm->SetVisible(true);
}

void TMainForm::TechnicalSupport1Click(TObject*) {
    if (SetSup->TechForm) SetSup->TechForm->SetVisible(true);
}

void TMainForm::Closehelpdialog1Click(TObject*) {
    if (SetSup->HelpForm) SetSup->HelpForm->SetVisible(false);
}

void TMainForm::DisplayClick(TObject*) {
    if (SetSup->PCIForm) SetSup->PCIForm->SetVisible(true);
}

void TMainForm::PullJumper0Click(TObject*) { PullRadios0->SetItemIndex(PullChoiceOf(PullJumper0->JumperState())); }

void TMainForm::PullJumper1Click(TObject*) { PullRadios1->SetItemIndex(PullChoiceOf(PullJumper1->JumperState())); }

void TMainForm::PullRadios0Click(TObject*) {
    // An index with no matching cap leaves the jumper as it is.
    if (auto cap = PullCapOf(PullRadios0->ItemIndex())) PullJumper0->SetJumperState(*cap);
}

void TMainForm::PullRadios1Click(TObject*) {
    if (auto cap = PullCapOf(PullRadios1->ItemIndex())) PullJumper1->SetJumperState(*cap);
}

void TMainForm::RangeRadiosClick(TObject*) {
    TRangeJumpers jumpers = RangeJumpersOf(RangeRadios->ItemIndex());
    RangeJumperPolarity0->SetJumperState(jumpers.Polarity);
    RangeJumperPolarity1->SetJumperState(jumpers.Polarity);
    // Both polarity jumpers always get the same state; the gain jumper changes only when the range
    // names one.
    if (jumpers.Gain) RangeJumperGain->SetJumperState(*jumpers.Gain);
}

void TMainForm::SetRangeFromJumpers(TJumperState polarity, TJumperState gain) {
    // A new index runs RangeRadiosClick, which brings all three jumpers into line.
    RangeRadios->SetItemIndex(RangeChoiceOf(polarity, gain));
}

void TMainForm::RangeJumperPolarityClick(TObject* sender) {
    auto* clicked = dynamic_cast<TThreeJumper*>(sender);
    // Only a three-way jumper is read; any other sender is ignored. The clicked jumper's state
    // wins, and RangeRadiosClick then sets the other polarity jumper to match.
    if (!clicked) return;
    SetRangeFromJumpers(clicked->JumperState(), RangeJumperGain->JumperState());
}

void TMainForm::RangeJumperGainClick(TObject*) {
    SetRangeFromJumpers(RangeJumperPolarity0->JumperState(), RangeJumperGain->JumperState());
}

void TMainForm::PowerRadioClick(TObject*) {
    bool external = ExternalPowerRadio->Checked();
    PowerJumper->SetJumperState(PowerCapOf(external));
    // The screw terminal's panel is shown only for external power.
    ExternalPowerPanel->SetVisible(external);
}

void TMainForm::PowerJumperClick(TObject*) {
    bool external = PowerIsExternal(PowerJumper->JumperState());
    // Checking a button that was not checked runs PowerRadioClick on the way.
    if (external) ExternalPowerRadio->SetChecked(true);
    else USBPowerRadio->SetChecked(true);
    // Set here as well, since checking a button that is already checked may not run
    // PowerRadioClick.
    ExternalPowerPanel->SetVisible(external);
}

void TMainForm::PowerScrewPaintPaint(TObject*) {
    DrawScrewTerminal(PowerScrewPaint->Canvas(), PowerScrewPaint->ClientRect());
}

void RegisterMainForm() { TPublisher<TMainForm>("TMainForm", "TForm", false).Register(); }

void RegisterProgramClasses() {
    // The toolkit's classes come first; TMainForm names TForm as its base.
    RegisterToolkitClasses();
    RegisterSetupControls();
    RegisterMainForm();
}
