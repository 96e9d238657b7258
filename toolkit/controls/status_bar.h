/*
 * Declares a status bar whose panels are plain records of text, width and bevel; panels are only
 * appended, and a new one is lowered and 50 pixels wide.
 */
#pragma once
// A status bar with its panels.

#include <vector>

#include "toolkit/controls/windowless_host.h"

enum class TStatusPanelBevel : std::uint8_t { pbNone, pbLowered, pbRaised };

struct TStatusPanel {
    String Text;
    int Width = 50;
    TStatusPanelBevel Bevel = TStatusPanelBevel::pbLowered;
};

class TStatusBar : public TCustomControl {
public:
    explicit TStatusBar(TComponent* owner);
    String ClassName() const override { return "TStatusBar"; }

    int PanelCount() const { return int(FPanels.size()); }
    TStatusPanel& AddPanel();

protected:
    void Paint() override;

private:
    std::vector<TStatusPanel> FPanels;
};
