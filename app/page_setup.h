#pragma once
// A page's setup: its options and drawn jumpers, found among the components
// the page owns whatever page was read, taken as a TBoardSetup and set from
// one. Each radio group is an option, and so are the radio buttons of one
// parent, named by that parent; each three-pin jumper is a jumper.

#include <functional>

#include "app/setup_file.h"

class TComponent;
class TControl;

// What the page shows now, its board named as given (trimmed, as a file
// holds it).
TBoardSetup PageSetup(const TComponent& page, const String& board);

// Checks the setup against the page, and when it describes a state a
// person could click to, sets it in one step: each option chosen and each
// jumper's cap placed as a click would, so that the page's handlers act,
// and then every handler raised once more, which leaves the state as it is
// only where every choice and the caps of its setting agree. Whether it
// opens depends on the setup and the page alone, never on what was shown
// before. The first line at fault throws ESetupError naming fileName, and
// leaves everything a person sees as it was: the board named otherwise than
// in factory (the page's own setup), an option or jumper the page lacks or
// the setup leaves out, a choice the option does not have, no choice where
// the factory setup has one, or caps that the choices contradict.
void ApplySetup(TComponent& page, const TBoardSetup& setup, const TBoardSetup& factory, const String& fileName);

// Each option control and jumper of the page, for those who follow changes.
void ForEachSetupControl(const TComponent& page, const std::function<void(TControl&)>& visit);
