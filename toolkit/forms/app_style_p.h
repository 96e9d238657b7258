#pragma once
// The application's widget style: the one Qt chose (the platform's, or what
// -style or QT_STYLE_OVERRIDE named), with standard icons that only the
// rare case shows made on first use.

// Wraps the application's current style, once.
void InstallApplicationStyle();
