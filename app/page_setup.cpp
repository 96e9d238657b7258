#include "app/page_setup.h"

#include <algorithm>
#include <optional>

#include "setupctrls/three_jumper.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/radio_group.h"
#include "toolkit/core/strings.h"

namespace {

// A caption in the words a setup file holds it in, which are read trimmed.
String Words(const String& caption) { return Trimmed(WithoutMnemonics(caption)); }

// One option: a radio group, or the radio buttons of one parent.
struct TOption {
    String Name;
    TRadioGroup* Group = nullptr;
    std::vector<TRadioButton*> Buttons;

    std::vector<String> Items() const {
        std::vector<String> items;
        if (Group)
            for (const String& item : Group->Items()) items.push_back(Words(item));
        for (TRadioButton* b : Buttons) items.push_back(Words(b->Caption()));
        return items;
    }
    // -1 when none is chosen.
    int Chosen() const {
        if (Group) return Group->ItemIndex() < Group->Items().Count() ? Group->ItemIndex() : -1;
        for (std::size_t i = 0; i < Buttons.size(); ++i)
            if (Buttons[i]->Checked()) return int(i);
        return -1;
    }
    String ChosenWords() const {
        const int chosen = Chosen();
        return chosen < 0 ? String() : Items()[std::size_t(chosen)];
    }
    // As a click on the item would: the page's handlers run when it changes.
    void Choose(int index) const {
        if (Group) return Group->SetItemIndex(index);
        if (index >= 0) return Buttons[std::size_t(index)]->SetChecked(true);
        for (TRadioButton* b : Buttons) b->SetChecked(false);
    }
    // The choice's click event once more, as if it were made anew: the
    // page's handler brings what follows the choice into line with it.
    void Raise() const {
        if (Group) return RaiseClick(*Group);
        if (const int chosen = Chosen(); chosen >= 0) RaiseClick(*Buttons[std::size_t(chosen)]);
    }
    static void RaiseClick(TControl& control) {
        if (control.OnClick) control.OnClick(&control);
    }
};

struct TPageControls {
    std::vector<TOption> Options;
    std::vector<TThreeJumper*> Jumpers;

    explicit TPageControls(const TComponent& page) {
        for (int i = 0; i < page.ComponentCount(); ++i) {
            TComponent* c = page.Components(i);
            if (auto* group = dynamic_cast<TRadioGroup*>(c)) Options.push_back({group->Name(), group, {}});
            else if (auto* jumper = dynamic_cast<TThreeJumper*>(c)) Jumpers.push_back(jumper);
            else if (auto* button = dynamic_cast<TRadioButton*>(c)) AddButton(*button);
        }
    }

    void AddButton(TRadioButton& button) {
        for (TOption& option : Options)
            if (!option.Buttons.empty() && option.Buttons.front()->Parent() == button.Parent()) {
                option.Buttons.push_back(&button);
                return;
            }
        const bool named = button.Parent() && !button.Parent()->Name().empty();
        Options.push_back({named ? button.Parent()->Name() : button.Name(), nullptr, {&button}});
    }
};

String CapWord(TJumperState cap) {
    switch (cap) {
    case TJumperState::jsLeft: return "left";
    case TJumperState::jsRight: return "right";
    case TJumperState::jsOpen: break;
    }
    return "open";
}

TJumperState CapOf(const String& word) {
    return word == "left" ? TJumperState::jsLeft : word == "right" ? TJumperState::jsRight : TJumperState::jsOpen;
}

String List(const std::vector<String>& items) {
    String list;
    for (const String& item : items) list += (list.empty() ? "" : ", ") + QuotedPiece(item);
    return list.empty() ? "none" : list;
}

template <class T>
auto Named(T& items, const String& name, auto nameOf) {
    return std::find_if(items.begin(), items.end(), [&](const auto& item) { return nameOf(item) == name; });
}

// The setup resolved against the page: an item index per option and a cap
// per jumper, in the page's order, with the lines they were read from.
struct TResolved {
    std::vector<int> Choices;
    std::vector<String> Words;
    std::vector<int> ChoiceLines;
    std::vector<TJumperState> Caps;
    std::vector<int> CapLines;
};

// What a person sees of the page: the choices, the caps, and what the
// handlers show and hide.
struct TShown {
    std::vector<int> Choices;
    std::vector<TJumperState> Caps;
    std::vector<std::pair<TControl*, bool>> Visible;

    TShown(const TComponent& page, const TPageControls& controls) {
        for (const TOption& option : controls.Options) Choices.push_back(option.Chosen());
        for (TThreeJumper* jumper : controls.Jumpers) Caps.push_back(jumper->JumperState());
        for (int i = 0; i < page.ComponentCount(); ++i)
            if (auto* control = dynamic_cast<TControl*>(page.Components(i)))
                Visible.push_back({control, control->Visible()});
    }

    // Puts it back: the choices, whose handlers move the jumpers, then each
    // cap and each control's visibility as it stood.
    void Restore(const TPageControls& controls) const {
        for (std::size_t i = 0; i < controls.Options.size(); ++i)
            if (controls.Options[i].Chosen() != Choices[i]) controls.Options[i].Choose(Choices[i]);
        for (std::size_t i = 0; i < controls.Jumpers.size(); ++i) controls.Jumpers[i]->SetJumperState(Caps[i]);
        for (const auto& [control, visible] : Visible)
            if (control->Visible() != visible) control->SetVisible(visible);
    }
};

// Names the line at fault in the setup file.
struct TFault {
    const String& File;
    [[noreturn]] void operator()(int line, const String& message) const { throw ESetupError(File, line, message); }
};

// Sets the wanted state as clicks would, so that the page's own rules act,
// and refuses it where they leave a choice or a cap elsewhere than wanted:
// such a state is not one a person could click to, and the line that asks
// for it is named.
class TSetting {
public:
    TSetting(const TPageControls& controls, const TResolved& wanted, const TFault& fail)
        : FControls(controls), FWanted(wanted), FFail(fail) {}

    void Run() const {
        // Each option chosen, its handler raised even where the choice
        // stands already: its jumpers follow the choice, never what was
        // shown before.
        for (std::size_t k = 0; k < Options().size(); ++k) {
            if (Options()[k].Chosen() != FWanted.Choices[k]) Options()[k].Choose(FWanted.Choices[k]);
            else Options()[k].Raise();
        }
        if (auto k = MovedOption())
            FFail(FWanted.ChoiceLines[*k], Said(*k) + " contradicts the other options, which choose " +
                                               QuotedPiece(Options()[*k].ChosenWords()));
        // Each cap placed as a click on the jumper would: its handler moves
        // the choice the cap stands for.
        for (std::size_t i = 0; i < Jumpers().size(); ++i) {
            TThreeJumper& jumper = *Jumpers()[i];
            if (jumper.JumperState() == FWanted.Caps[i]) continue;
            jumper.SetJumperState(FWanted.Caps[i]);
            TOption::RaiseClick(jumper);
            CheckAfterJumper(i);
        }
        if (auto i = MovedJumper())
            FFail(FWanted.CapLines[*i],
                  SaidCap(*i) + " contradicts the options, which put its cap " + CapWord(Jumpers()[*i]->JumperState()));
        // Every handler once more: where choices and caps agree, they leave
        // the state as it is.
        for (std::size_t k = 0; k < Options().size(); ++k) {
            Options()[k].Raise();
            if (auto i = MovedJumper())
                FFail(FWanted.ChoiceLines[k],
                      Said(k) + " contradicts " + SaidCap(*i) + " (line " + std::to_string(FWanted.CapLines[*i]) + ")");
        }
        for (std::size_t i = 0; i < Jumpers().size(); ++i) {
            TOption::RaiseClick(*Jumpers()[i]);
            CheckAfterJumper(i);
        }
    }

private:
    const std::vector<TOption>& Options() const { return FControls.Options; }
    const std::vector<TThreeJumper*>& Jumpers() const { return FControls.Jumpers; }

    String Said(std::size_t k) const { return "option " + Options()[k].Name + " = " + QuotedPiece(FWanted.Words[k]); }
    String SaidCap(std::size_t i) const { return "jumper " + Jumpers()[i]->Name() + " = " + CapWord(FWanted.Caps[i]); }

    std::optional<std::size_t> MovedOption() const {
        for (std::size_t k = 0; k < Options().size(); ++k)
            if (Options()[k].Chosen() != FWanted.Choices[k]) return k;
        return std::nullopt;
    }
    std::optional<std::size_t> MovedJumper() const {
        for (std::size_t i = 0; i < Jumpers().size(); ++i)
            if (Jumpers()[i]->JumperState() != FWanted.Caps[i]) return i;
        return std::nullopt;
    }
    // The handler of jumper i has run: a choice it moved contradicts it.
    void CheckAfterJumper(std::size_t i) const {
        if (auto k = MovedOption())
            FFail(FWanted.CapLines[i],
                  SaidCap(i) + " contradicts " + Said(*k) + " (line " + std::to_string(FWanted.ChoiceLines[*k]) + ")");
    }

    const TPageControls& FControls;
    const TResolved& FWanted;
    const TFault& FFail;
};

}  // namespace

TBoardSetup PageSetup(const TComponent& page, const String& board) {
    const TPageControls controls(page);
    TBoardSetup setup;
    setup.Board = Trimmed(board);
    for (const TOption& option : controls.Options) setup.Options.push_back({option.Name, option.ChosenWords()});
    for (TThreeJumper* jumper : controls.Jumpers)
        setup.Jumpers.push_back({jumper->Name(), CapWord(jumper->JumperState())});
    return setup;
}

void ForEachSetupControl(const TComponent& page, const std::function<void(TControl&)>& visit) {
    const TPageControls controls(page);
    for (const TOption& option : controls.Options) {
        if (option.Group) visit(*option.Group);
        for (TRadioButton* b : option.Buttons) visit(*b);
    }
    for (TThreeJumper* jumper : controls.Jumpers) visit(*jumper);
}

void ApplySetup(TComponent& page, const TBoardSetup& setup, const TBoardSetup& factory, const String& fileName) {
    const TFault fail{fileName};
    if (setup.Board != factory.Board)
        fail(setup.BoardLine,
             "is a setup for " + QuotedPiece(setup.Board) + ", not for this board, " + QuotedPiece(factory.Board));

    const TPageControls controls(page);
    const auto optionName = [](const TOption& o) { return o.Name; };
    const auto jumperName = [](const TThreeJumper* j) { return j->Name(); };
    const std::size_t options = controls.Options.size(), jumpers = controls.Jumpers.size();
    TResolved wanted{std::vector<int>(options, -1), std::vector<String>(options), std::vector<int>(options, 0),
                     std::vector<TJumperState>(jumpers), std::vector<int>(jumpers, 0)};
    std::vector<bool> chosen(options), placed(jumpers);
    for (const TSetupLine& line : setup.Options) {
        const auto option = Named(controls.Options, line.Name, optionName);
        if (option == controls.Options.end()) {
            const bool jumper = Named(controls.Jumpers, line.Name, jumperName) != controls.Jumpers.end();
            fail(line.Line, jumper ? line.Name + " is a jumper: its line is \"jumper " + line.Name + " = CAP\""
                                   : "this page has no option " + line.Name);
        }
        const std::size_t k = std::size_t(option - controls.Options.begin());
        const std::vector<String> items = option->Items();
        const auto item = std::find(items.begin(), items.end(), line.Value);
        if (item == items.end() && !line.Value.empty())
            fail(line.Line, "option " + line.Name + " has no choice " + QuotedPiece(line.Value) +
                                " (its choices: " + List(items) + ")");
        // Only an option the page itself leaves without a choice may be
        // without one: no click takes a choice away.
        const auto factoryChoice = Named(factory.Options, line.Name, [](const TSetupLine& l) { return l.Name; });
        if (line.Value.empty() && factoryChoice != factory.Options.end() && !factoryChoice->Value.empty())
            fail(line.Line, "option " + line.Name + " needs a choice (its choices: " + List(items) + ")");
        wanted.Choices[k] = item == items.end() ? -1 : int(item - items.begin());
        wanted.Words[k] = line.Value;
        wanted.ChoiceLines[k] = line.Line;
        chosen[k] = true;
    }
    for (const TSetupLine& line : setup.Jumpers) {
        const auto jumper = Named(controls.Jumpers, line.Name, jumperName);
        if (jumper == controls.Jumpers.end()) fail(line.Line, "this page has no jumper " + line.Name);
        const std::size_t k = std::size_t(jumper - controls.Jumpers.begin());
        wanted.Caps[k] = CapOf(line.Value);
        wanted.CapLines[k] = line.Line;
        placed[k] = true;
        if (wanted.Caps[k] == TJumperState::jsOpen && !(*jumper)->AllowOpen())
            fail(line.Line, "jumper " + line.Name + " cannot be left open");
    }
    for (std::size_t k = 0; k < options; ++k)
        if (!chosen[k]) fail(0, "has no line for option " + controls.Options[k].Name);
    for (std::size_t k = 0; k < jumpers; ++k)
        if (!placed[k]) fail(0, "has no line for jumper " + controls.Jumpers[k]->Name());

    const TShown before(page, controls);
    try {
        TSetting(controls, wanted, fail).Run();
    } catch (...) {
        before.Restore(controls);
        throw;
    }
}
