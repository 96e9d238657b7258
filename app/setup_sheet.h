#pragma once
// The setup sheet's content: the board as it must be set for the choices on
// the page, as a table of options and jumpers and as the photo with every
// jumper drawn where its cap goes. No windows here: the sheet window shows,
// prints, saves and copies what these build.

#include <vector>

#include "setupctrls/three_jumper.h"
#include "toolkit/controls/print_page.h"
#include "toolkit/graphics/bitmap.h"

class TBoardImage;

// What the page's controls show: each option's chosen item in the words of
// its radio item (empty when none is chosen), and the caps of its jumpers.
struct TSheetState {
    String Power, Range, Bias03, Bias47;
    TJumperState PowerCap = TJumperState::jsRight;
    TJumperState PolarityCap0 = TJumperState::jsRight, PolarityCap1 = TJumperState::jsRight;
    TJumperState GainCap = TJumperState::jsOpen;
    TJumperState PullCap0 = TJumperState::jsLeft, PullCap1 = TJumperState::jsLeft;
    bool operator==(const TSheetState&) const = default;
};

struct TSheetJumper {
    String Name;  // where it is on the board
    String Cap;   // the cap's position in the silkscreen's words
    bool operator==(const TSheetJumper&) const = default;
};

struct TSheetRow {
    String Option;
    String Choice;
    std::vector<TSheetJumper> Jumpers;
    // The factory setting's choice where this one differs from it; empty where it does not.
    String Factory;
    bool operator==(const TSheetRow&) const = default;
};

// Power, Analog Range, DIO Bias bits 0-3 and bits 4-7, each with its jumpers,
// and each that differs from the factory settings marked with their choice.
std::vector<TSheetRow> SheetRows(const TSheetState& state, const TSheetState& factory);

// The table as plain text: a heading line, then one line per jumper with
// tabs between the columns; an option's further jumpers leave its cells
// empty. A column of factory settings follows where any option differs.
String SheetText(const String& heading, const std::vector<TSheetRow>& rows);

// The sheet's photo is the board photo at twice its size: there a header of
// the photo is a little larger than the popups' 43 x 18 jumper, which is
// drawn over it and leaves the silkscreen's words beside it in sight.
constexpr int SheetPhotoScale = 2;

// A jumper on the board photo: the centre of its header (in the photo's
// pixels), the cap's position and the look of the popup's jumper.
struct TPhotoJumper {
    double X = 0, Y = 0;
    TJumperState Cap = TJumperState::jsOpen;
    TJumperLook Look;
};
// The six jumpers of the page at their places on the board photo, in the
// order of SheetRows: power, polarity upper and lower, gain, bias 0-3, 4-7.
std::vector<TPhotoJumper> PhotoJumpers(const TSheetState& state, const std::vector<TJumperLook>& looks);

// A marked spot: the circle's box on the board photo, and its name.
struct TPhotoMark {
    TRect Box;
    String Label;
};

// Where a jumper centred on (x, y) of the photo is drawn on the sheet's photo.
TRect SheetJumperBox(double x, double y);

// The photo enlarged to the sheet's scale, with each mark ringed and named
// and each jumper drawn over its header, as the popups draw it.
std::unique_ptr<TBitmap> SheetPhoto(const TGraphic& photo, const std::vector<TPhotoMark>& marks,
                                    const std::vector<TPhotoJumper>& jumpers);

// The printed page: title with the board's name, the date and the setup
// file's note (when there is one), the photo and the table.
TPrintPage SheetPage(const String& boardName, const String& date, const String& setupNote,
                     const std::vector<TSheetRow>& rows, std::shared_ptr<const TGraphic> photo);

// Today's date in the local time zone, as YYYY-MM-DD.
String TodaysDate();

class TSheetSource;
// The photo of the source's board with its setting circles ringed and its
// jumpers drawn as the state sets them; null without a board photo.
std::shared_ptr<const TBitmap> SheetPhotoOf(const TSheetSource& source, const TSheetState& state);
// The whole page for what the source shows now, dated as given.
TPrintPage SheetPageOf(const TSheetSource& source, const String& date);

// Where the sheet's content comes from: the page the user is setting up
// (the main window), asked again at each refresh.
class TSheetSource {
public:
    // Each option's choice and the caps of its jumpers.
    virtual TSheetState SheetState() const = 0;
    // The same as the page defines them: the factory settings.
    virtual TSheetState SheetFactoryState() const = 0;
    // The look of each jumper, in the order of the sheet's rows.
    virtual std::vector<TJumperLook> SheetJumperLooks() const = 0;
    // The board image whose photo and setting circles the sheet shows,
    // wherever on the page it sits; null without one.
    virtual TBoardImage* SheetBoard() const = 0;
    // The board's name for the heading; empty when unknown.
    virtual String SheetBoardName() const = 0;
    // Which setup file the state is, and when it was saved; empty for none.
    virtual String SheetSetupNote() const = 0;

protected:
    ~TSheetSource() = default;
};
