#pragma once
// What screen readers see of the toolkit's controls, through Qt's
// accessibility framework. Windowed controls that paint themselves are
// described by their control, and list their windowless children after their
// widgets: those have no widget, so Qt alone would never show them.

class TControl;

// Installs the description of our widgets, once per process.
void InstallAccessibility();

// The name, the description or the keyboard's place among windowless
// children changed; told only to a screen reader that is listening.
void NotifyAccessibleName(TControl* control);
void NotifyAccessibleDescription(TControl* control);
void NotifyAccessibleFocus(TControl* windowless);

// A windowless control is going: its description goes with it.
void ForgetAccessible(TControl* windowless);
