#pragma once
// Writing a file whole, for the toolkit's own writers that encode into a
// device (a PDF, a PNG picture).

#include <functional>

#include "toolkit/core/files.h"

class QIODevice;

// As WriteWholeFile, with `write` filling the temporary file; what it
// throws is passed on, and the file already there is left as it was.
void WriteWholeFile(const String& path, const std::function<void(QIODevice& file)>& write);
