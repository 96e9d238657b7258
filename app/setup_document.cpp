#include "app/setup_document.h"

#include "app/page_setup.h"

TSetupDocument::TSetupDocument(TComponent& page, const String& board) : FPage(page), FFactory(PageSetup(page, board)) {}

TBoardSetup TSetupDocument::Current() const { return PageSetup(FPage, FFactory.Board); }

bool TSetupDocument::Modified() const { return !FFileName.empty() && !(Current() == FSaved); }

void TSetupDocument::Open(const String& path) { Open(path, ReadSetupFile(path)); }

void TSetupDocument::Open(const String& path, const TBoardSetup& setup) {
    Apply(setup, path);
    Use(path);
}

void TSetupDocument::Save(const String& path) {
    WriteSetupFile(path, Current());
    Use(path);
}

void TSetupDocument::ToFactory() {
    Apply(FFactory, "factory settings");
    Changed();
}

void TSetupDocument::Apply(const TBoardSetup& setup, const String& fileName) {
    // The handlers that keep radios and jumpers in step run for each choice;
    // those who follow the document hear of it once, when it is done.
    ++FSetting;
    try {
        ApplySetup(FPage, setup, FFactory, fileName);
    } catch (...) {
        --FSetting;
        throw;
    }
    --FSetting;
}

void TSetupDocument::Use(const String& path) {
    FFileName = path;
    FSaved = Current();
    // One clock for opened and saved files alike: the file's own.
    FSavedAt = ModifiedAt(path);
    Changed();
}

void TSetupDocument::Changed() const {
    if (OnChange) OnChange();
}
