#pragma once
// Reading the files a user names (pages, pictures, setups) without letting
// one of them hold or flood the program, and the one shape of error that
// names where a file is at fault.

#include <ctime>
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

// What a window shows of a fault: a file's with the file's name set apart
// (EFileError::Shown), any other as it says.
String ShownFault(const std::exception& fault);

// Parts of a path: "/a/bench-3.zksetup" has the file name "bench-3.zksetup",
// the base name "bench-3" and the folder "/a" (made absolute).
String FileNameOf(const String& path);
String BaseNameOf(const String& path);
String FolderOf(const String& path);
// When the file was last written, in seconds since 1970; 0 where it is not.
std::time_t ModifiedAt(const String& path);

// The bytes of a regular file of at most limit bytes. Anything else (a
// folder, a named pipe, a device, a socket) is refused unread, and nothing
// waits on it; a larger file is refused without being read whole. Throws
// std::runtime_error with the reason in a few words ("is a folder, not a
// file", "cannot open it: Permission denied", "it is larger than 64 KB").
String ReadRegularFile(const String& path, long long limit);

// Writes the file whole or not at all: into a temporary file beside it that
// takes its place only once complete, so that a full disk or a crash leaves
// any file already there as it was. Throws EFileError ("out.pdf: cannot be
// written: why"), naming the folder where it is what takes no new file.
void WriteWholeFile(const String& path, const String& bytes);
