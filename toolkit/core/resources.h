#pragma once
// Files embedded in the executable: the window definition and its pictures.

#include "toolkit/core/types.h"

// The bytes of an embedded file; throws std::runtime_error naming a missing one.
String ReadResource(const String& name);
