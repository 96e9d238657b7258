#pragma once
// The system clipboard, as text.

#include "toolkit/types.h"

String ClipboardText();
void SetClipboardText(const String& text);
