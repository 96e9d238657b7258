#pragma once
// The windows built at the first idle moment after start-up: the header
// label across the main window, the help and support windows and, when a
// card-listing handler is assigned, the installed-cards window. The help is
// then shown once, at the owner's next tick.

#include <cstdint>

#include "toolkit/core/events.h"
#include "toolkit/core/types.h"

class TForm;
class TLabel;
class THelpForm;
class TTechForm;

using TPCIEvent = std::function<String(TObject* sender, std::int32_t cardIndex)>;

class TStartupWindows {
public:
    // Handlers are called with `sender`.
    explicit TStartupWindows(TObject* sender) : FSender(sender) {}
    TStartupWindows(const TStartupWindows&) = delete;
    TStartupWindows& operator=(const TStartupWindows&) = delete;

    String CompanyName;
    String CardNameA;
    String CardNameB;
    bool UseCardNameB = false;
    String CallHow;
    bool MultiPort = false;
    bool bSeries = true;
    TPCIEvent OnGetCardString;

    // CardNameB when UseCardNameB, else CardNameA; and " Series" when bSeries.
    String CardName() const;
    String SeriesSuffix() const;

    THelpForm* HelpForm = nullptr;
    TTechForm* TechForm = nullptr;
    TForm* PCIForm = nullptr;
    TLabel* HeaderLabel() const { return FHeaderLabel; }

    // Hides the window that holds the sender.
    void CloseButtonClick(TObject* sender);
    void DisplayPCIClick(TObject* sender);

    // Built, and the help not shown yet.
    bool ShowHelpPending() const { return FShowHelpPending; }

protected:
    // Builds the windows on the application's main window; the help waits
    // for ShowPendingHelp.
    void BuildWindows();
    void ShowPendingHelp();

private:
    // The File menu's entry and the installed-cards window; true when the
    // driver reported a card the owner could name.
    bool BuildCardList(TForm& main);

    TObject* FSender;
    bool FShowHelpPending = false;
    TLabel* FHeaderLabel = nullptr;
};
