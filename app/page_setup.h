#pragma once
// A page's setup: its options and drawn jumpers, found among the components
// the page owns whatever page was read, taken as a TBoardSetup and set from
// one. Each radio group is an option, and so are the radio buttons of one
// parent, named by that parent; each three-pin jumper is a jumper.

#include <functional>

#include "app/setup_file.h"

class TComponent;
class TControl;

// What the page shows now, its board named as given.
TBoardSetup PageSetup(const TComponent& page, const String& board);

// Checks the setup against the page, and when every line of it fits, sets
// it in one step: each option chosen and each jumper's cap placed as a
// person's click would, so the page's handlers keep the rest in step. The
// first line at fault throws ESetupError naming fileName, and leaves the
// page exactly as it was: the board named otherwise, an option or jumper
// the page lacks or the setup leaves out, a choice the option does not
// have, or caps that the choices contradict.
void ApplySetup(TComponent& page, const TBoardSetup& setup, const String& board, const String& fileName);

// Each option control and jumper of the page, for those who follow changes.
void ForEachSetupControl(const TComponent& page, const std::function<void(TControl&)>& visit);
