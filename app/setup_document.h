#pragma once
// A board's setup as a document: what the page's option controls and drawn
// jumpers hold, the file it was last opened from or saved to, and whether
// it has changed since. It has no window: the main form shows its name in
// the title, runs its dialogs and asks about its changes on closing.

#include <ctime>
#include <functional>

#include "app/setup_file.h"

class TComponent;

class TSetupDocument {
public:
    // The page whose controls hold the setup, and the board its files name.
    // What the page shows now is its factory setup.
    TSetupDocument(TComponent& page, const String& board);

    // The file in use: the one opened or saved last; none at first.
    const String& FileName() const { return FFileName; }
    // When the file in use was last written, as its file system keeps it.
    std::time_t SavedAt() const { return FSavedAt; }
    // A file is in use, and the page's setup is not what it holds.
    bool Modified() const;
    TBoardSetup Current() const;
    const TBoardSetup& Factory() const { return FFactory; }

    // Sets the page from the file in one step and uses that file; throws
    // ESetupError, the page left as it was.
    void Open(const String& path);
    // The same for a setup read from that file already.
    void Open(const String& path, const TBoardSetup& setup);
    // Writes the page's setup to the file and uses it; throws
    // std::runtime_error, any file already there left whole.
    void Save(const String& path);
    // Every option back to what the page defines; the jumpers follow.
    void ToFactory();

    // While the document sets the page itself, the page's changes are one
    // change, told once through OnChange when it is done.
    bool Setting() const { return FSetting > 0; }
    // The setup, the file in use or its saved state changed.
    std::function<void()> OnChange;

private:
    void Apply(const TBoardSetup& setup, const String& fileName);
    void Use(const String& path);
    void Changed() const;

    TComponent& FPage;
    TBoardSetup FFactory;
    String FFileName;
    TBoardSetup FSaved;
    std::time_t FSavedAt = 0;
    int FSetting = 0;
};
