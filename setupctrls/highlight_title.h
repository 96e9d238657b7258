#pragma once
// The forms of a highlight's Title: the popup's caption is the title without
// its accelerator marks, and its menu entry is named after the identifier
// the title cuts down to.

#include "toolkit/core/types.h"

// Every "&" removed.
String StripAccelerators(const String& title);
// The title itself when it is an identifier already; otherwise its
// identifier characters from the first letter or underscore on, or empty
// when it has none.
String MakeIdentifier(const String& title);
