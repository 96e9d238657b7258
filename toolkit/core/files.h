#pragma once
// Reading the files a user names (pages, pictures, setups) without letting
// one of them hold or flood the program, and the one shape of error that
// names where a file is at fault.

#include <stdexcept>

#include "toolkit/core/types.h"

// A fault in a file, named as a compiler names one: "page.def:12: what is
// wrong", or "page.def: what is wrong" where no line is at fault.
class EFileError : public std::runtime_error {
public:
    EFileError(const String& file, int line, const String& message);
    const String& File() const { return FFile; }
    int Line() const { return FLine; }  // 0: none
    const String& Message() const { return FMessage; }
    // The same for a window: the file's name set apart as the program's
    // texts set apart any name they quote.
    String Shown() const;

private:
    String FFile;
    int FLine;
    String FMessage;
};

// The bytes of a regular file of at most limit bytes. Anything else (a
// folder, a named pipe, a device, a socket) is refused unread, and nothing
// waits on it; a larger file is refused without being read whole. Throws
// std::runtime_error with the reason in a few words ("is a folder, not a
// file", "cannot open it: Permission denied", "it is larger than 64 KB").
String ReadRegularFile(const String& path, long long limit);

// Why a file could not be saved at path, given the reason the writer gave:
// the folder's own, when the folder takes no new file (a file is saved
// whole beside its place first, then takes the old one's place).
String WhyNotSaved(const String& path, const String& reason);
