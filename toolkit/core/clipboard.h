#pragma once
// The system clipboard, as text.

#include "toolkit/core/types.h"

String ClipboardText();
void SetClipboardText(const String& text);
