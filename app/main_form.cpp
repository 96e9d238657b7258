#include "app/main_form.h"
#include "app/option_mappings.h"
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
#include "toolkit/forms/application.h"
#include "toolkit/forms/menus.h"
#include "toolkit/forms/register_classes.h"

TMainForm* MainForm = nullptr;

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
    TMenuItem* bar = Menu() ? Menu()->Items() : nullptr;
    for (int i = 0; bar && i < bar->Count(); ++i) {
        TMenuItem* file = bar->Items(i);
        if (file->Caption() != "&File") continue;
        auto* entry = new TMenuItem(file);
        entry->SetName(file->UniqueName("SetupSheet"));
        entry->SetCaption("Setup &Sheet\u2026");
        entry->OnClick = Bind(this, &TMainForm::SetupSheetClick);
        int before = file->Count();
        for (int j = 0; j < file->Count(); ++j)
            if (file->Items(j)->Caption() == "&Exit") before = j;
        file->Insert(before, entry);
        return;
    }
}

void TMainForm::SetupSheetClick(TObject*) {
    if (!SetupSheet) SetupSheet = new TSetupSheetForm(*this, *this);
    SetupSheet->Refresh();
    SetupSheet->ShowForm();
}

void TMainForm::OptionsChanged() {
    if (SetupSheet && SetupSheet->Visible()) SetupSheet->Refresh();
}

namespace {

String ChosenItem(const TRadioGroup& group) {
    const int index = group.ItemIndex();
    return index >= 0 && index < group.Items().Count() ? group.Items()[index] : String();
}

}  // namespace

TSheetState TMainForm::SheetState() const {
    TSheetState s;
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
    return {PowerJumper->Look(),     RangeJumperPolarity0->Look(), RangeJumperPolarity1->Look(),
            RangeJumperGain->Look(), PullJumper0->Look(),          PullJumper1->Look()};
}

TBoardImage* TMainForm::SheetBoard() const {
    // The page owns every component it holds, whatever it is nested in.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* board = dynamic_cast<TBoardImage*>(Components(i))) return board;
    return nullptr;
}

String TMainForm::SheetBoardName() const { return SetSup ? SetSup->CardName() : String(); }

void TMainForm::FormCreate(TObject*) { Application->OnIdle = Bind(SetSup, &TSetupSupporter::ApplicationIdle); }

void TMainForm::Howtousethisprogram1Click(TObject*) {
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

void TMainForm::PullJumper0Click(TObject*) {
    PullRadios0->SetItemIndex(PullChoiceOf(PullJumper0->JumperState()));
    OptionsChanged();
}

void TMainForm::PullJumper1Click(TObject*) {
    PullRadios1->SetItemIndex(PullChoiceOf(PullJumper1->JumperState()));
    OptionsChanged();
}

void TMainForm::PullRadios0Click(TObject*) {
    if (auto cap = PullCapOf(PullRadios0->ItemIndex())) PullJumper0->SetJumperState(*cap);
    OptionsChanged();
}

void TMainForm::PullRadios1Click(TObject*) {
    if (auto cap = PullCapOf(PullRadios1->ItemIndex())) PullJumper1->SetJumperState(*cap);
    OptionsChanged();
}

void TMainForm::RangeRadiosClick(TObject*) {
    TRangeJumpers jumpers = RangeJumpersOf(RangeRadios->ItemIndex());
    RangeJumperPolarity0->SetJumperState(jumpers.Polarity);
    RangeJumperPolarity1->SetJumperState(jumpers.Polarity);
    if (jumpers.Gain) RangeJumperGain->SetJumperState(*jumpers.Gain);
    OptionsChanged();
}

void TMainForm::SetRangeFromJumpers(TJumperState polarity, TJumperState gain) {
    // A new index runs RangeRadiosClick, which brings all three jumpers into line.
    RangeRadios->SetItemIndex(RangeChoiceOf(polarity, gain));
}

void TMainForm::RangeJumperPolarityClick(TObject* sender) {
    auto* clicked = dynamic_cast<TThreeJumper*>(sender);
    if (!clicked) return;
    SetRangeFromJumpers(clicked->JumperState(), RangeJumperGain->JumperState());
    OptionsChanged();
}

void TMainForm::RangeJumperGainClick(TObject*) {
    SetRangeFromJumpers(RangeJumperPolarity0->JumperState(), RangeJumperGain->JumperState());
    OptionsChanged();
}

void TMainForm::PowerRadioClick(TObject*) {
    bool external = ExternalPowerRadio->Checked();
    PowerJumper->SetJumperState(PowerCapOf(external));
    ExternalPowerPanel->SetVisible(external);
    OptionsChanged();
}

void TMainForm::PowerJumperClick(TObject*) {
    bool external = PowerIsExternal(PowerJumper->JumperState());
    // Checking a button that was not checked runs PowerRadioClick on the way.
    if (external) ExternalPowerRadio->SetChecked(true);
    else USBPowerRadio->SetChecked(true);
    ExternalPowerPanel->SetVisible(external);
    OptionsChanged();
}

void TMainForm::PowerScrewPaintPaint(TObject*) {
    DrawScrewTerminal(PowerScrewPaint->Canvas(), PowerScrewPaint->ClientRect());
}

void RegisterMainForm() { TPublisher<TMainForm>("TMainForm", "TForm", false).Register(); }

void RegisterProgramClasses() {
    RegisterToolkitClasses();
    RegisterSetupControls();
    RegisterMainForm();
}
