#pragma once
// The screen object: the desktop's size and monitors, and the open forms.

#include <vector>

#include "toolkit/core/types.h"

class TForm;

class TScreen {
public:
    TScreen();
    ~TScreen();
    // The primary screen's size.
    int Width() const;
    int Height() const;
    // The screen area (outer coordinates) that holds a point, or the primary one.
    TRect MonitorRect(TPoint p) const;
    // The part of that screen left to windows: without the desktop's panels.
    TRect WorkAreaRect(TPoint p) const;
    int FormCount() const { return int(FForms.size()); }
    TForm* Forms(int index) const { return FForms.at(std::size_t(index)); }

    void AddForm(TForm* form);
    void RemoveForm(TForm* form);

private:
    std::vector<TForm*> FForms;
};

// The pointer's position in screen coordinates.
TPoint GetCursorPos();
// A mouse button is held down, also where the program does not see it: while
// the window manager moves or resizes a window by its frame.
bool MouseButtonsHeld();

extern TScreen* Screen;
