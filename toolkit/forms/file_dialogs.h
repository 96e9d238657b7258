#pragma once
// The system's dialogs that ask which file to open, and where to save one
// and as which type.

#include <functional>
#include <vector>

#include "toolkit/components/component.h"

struct TFileType {
    String Description;  // "PDF document"
    String Extension;    // "pdf", without the dot
};

class TSaveDialog : public TComponent {
public:
    explicit TSaveDialog(TComponent* owner);
    String ClassName() const override { return "TSaveDialog"; }

    String Title;
    std::vector<TFileType> FileTypes;
    // The type offered first; after Execute, the type of the chosen file.
    int FileTypeIndex = 0;
    // The name proposed; after Execute, the file chosen.
    String FileName;

    // Shows the dialog over the owner's window (when the owner is one) and
    // asks before replacing a file; false when the user cancels. A name
    // typed without a known extension gets the chosen type's; a name with
    // one decides the type.
    bool Execute();

    // Answers in place of the dialog, for tests: sets FileName (and, if it
    // likes, FileTypeIndex) and returns whether to go on.
    static std::function<bool(TSaveDialog&)> ExecuteHook;

private:
    void Settle();
};

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner);
    String ClassName() const override { return "TOpenDialog"; }

    String Title;
    // The types offered; an entry for any file follows them.
    std::vector<TFileType> FileTypes;
    // The file (or folder) proposed; after Execute, the file chosen.
    String FileName;

    // Shows the dialog over the owner's window (when the owner is one);
    // false when the user cancels. Only an existing file can be chosen.
    bool Execute();

    // Answers in place of the dialog, for tests.
    static std::function<bool(TOpenDialog&)> ExecuteHook;
};
