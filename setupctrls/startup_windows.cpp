/*
 * Builds the start-up windows on the main window and fills the installed-cards list. The card
 * name, picked by UseCardNameB, feeds the header, help, support and cards windows. BuildWindows
 * sets the help pending; the owner's timer later calls ShowPendingHelp, and the Close handlers
 * hide their windows.
 */
#include "setupctrls/startup_windows.h"

#include <stdexcept>

#include "driver/lltraxdrv.h"
#include "setupctrls/help_form.h"
#include "setupctrls/pci_form.h"
#include "setupctrls/tech_form.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/memo.h"
#include "toolkit/core/strings.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menus.h"

String TStartupWindows::CardName() const { return UseCardNameB ? CardNameB : CardNameA; }
String TStartupWindows::SeriesSuffix() const { return bSeries ? " Series" : ""; }

void TStartupWindows::BuildWindows() {
    TForm* main = Application ? Application->MainForm() : nullptr;
    // Without a main window nothing is built and the owner's idle handler gets the exception.
    if (!main) throw std::logic_error("The settings windows need the application's main window");
    // The page's name for the card, set apart in the program's own words.
    const String card = InsertedName(CardName());

    // Owned and parented by the main window, docked along its top.
    FHeaderLabel = new TLabel(main);
    FHeaderLabel->SetName("HeaderLabel");
    FHeaderLabel->SetAlign(TAlign::alTop);
    FHeaderLabel->SetAlignment(TAlignment::taCenter);
    FHeaderLabel->Font().SetName("Tahoma");
    FHeaderLabel->Font().SetSize(18);
    FHeaderLabel->Font().SetStyle(fsBold);
    FHeaderLabel->Font().SetColor(RGB(0, 0, 0));
    FHeaderLabel->SetParent(main);

    // The help learns whether a card-listing handler exists.
    HelpForm = THelpForm::Build(*main, {CompanyName, card, SeriesSuffix(), MultiPort, bool(OnGetCardString)});
    TechForm = TTechForm::Build(*main, CompanyName, CallHow, Bind(this, &TStartupWindows::CloseButtonClick));

    bool cardFound = true;
    PCIForm = nullptr;
    // With no handler the card counts as found, so the header reads as the settings program.
    if (OnGetCardString) cardFound = BuildCardList(*main);

    // With card name N and bSeries true: "N Series Settings Program", or "No N Series Card Found"
    // when no card was named.
    FHeaderLabel->SetCaption(cardFound ? card + SeriesSuffix() + " Settings Program"
                                       : "No " + card + (bSeries ? " Series Card" : "") + " Found");
    // The owner's next tick shows the help and clears this.
    FShowHelpPending = true;
}

bool TStartupWindows::BuildCardList(TForm& main) {
    const String card = InsertedName(CardName());
    // The entry goes first in the first top-level menu captioned exactly "&File"; with no such
    // menu the cards window is still built, only unreachable from the menu.
    if (TMainMenu* menu = main.Menu()) {
        TMenuItem* bar = menu->Items();
        for (int i = 0; i < bar->Count(); ++i) {
            TMenuItem* file = bar->Items(i);
            if (file->Caption() != "&File") continue;
            auto* entry = new TMenuItem(file);
            entry->SetName("DisplayPCI");
            entry->SetCaption("Display " + card + " Cards Installed");
            entry->OnClick = Bind(this, &TStartupWindows::DisplayPCIClick);
            file->Insert(0, entry);
            break;
        }
    }
    auto* form = TPCIForm::Build(main, card, Bind(this, &TStartupWindows::CloseButtonClick));
    PCIForm = form;

    LoadDriverLibrary();
    // No count function after loading counts as zero cards.
    const std::int32_t count = GetNumCards ? GetNumCards() : 0;
    bool cardFound = false;
    TStrings lines;
    for (std::int32_t index = 0; index < count; ++index) {
        String text = OnGetCardString(FSender, index);
        // Empty names are skipped; one non-empty name is enough to count as found.
        if (text.empty()) continue;
        lines.Add(text);
        cardFound = true;
    }
    if (cardFound) form->PCIMemo->SetText(lines.Text());
    else form->PCIMemo->SetText("No Card Found");
    form->GrowToShowText(*form->PCIMemo);
    return cardFound;
}

void TStartupWindows::ShowPendingHelp() {
    if (HelpForm) HelpForm->SetVisible(true);
    // Cleared even without a help window, so the timer can stop.
    FShowHelpPending = false;
}

void TStartupWindows::CloseButtonClick(TObject* sender) {
    auto* control = dynamic_cast<TControl*>(sender);
    // Hides the sender's direct parent, so the button must sit on the window itself.
    if (control && control->Parent()) control->Parent()->SetVisible(false);
}

void TStartupWindows::DisplayPCIClick(TObject*) {
    if (PCIForm) PCIForm->SetVisible(true);
}
