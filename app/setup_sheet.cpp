/*
 * Builds the setup sheet's content from what a TSheetSource shows. SheetPageOf reads the state
 * once, turns it into rows against the factory state, and makes the photo through SheetPhotoOf,
 * which maps the board's setting circles onto the sharpest photo before SheetPhoto draws rings,
 * labels and jumpers. SheetText and SheetPage both lay out the same rows through ColumnsFor and
 * TableCells, so the plain text and the printed table keep the same columns. Every jumper list
 * follows the order power, polarity upper and lower, gain, bias 0-3, bias 4-7.
 */
#include "app/setup_sheet.h"

#include <algorithm>
#include <ctime>

#include "setupctrls/board_highlight.h"
#include "setupctrls/board_image.h"
#include "toolkit/core/strings.h"

namespace {

// The silkscreen's words beside a jumper's left and right pairs, and what
// leaving it open sets.
struct TCapWords {
    const char* Left;
    const char* Right;
    const char* Open;
};
constexpr TCapWords PowerWords{"VEXT", "VUSB", "open"};
constexpr TCapWords PolarityWords{"UNI", "BIP", "open"};
constexpr TCapWords GainWords{"2.5V", "5V", "open (10V)"};
constexpr TCapWords PullWords{"5V", "GND", "open"};

// The Open words are returned after the switch, so jsOpen and any state the cases do not list both
// give them.
String Words(const TCapWords& words, TJumperState cap) {
    switch (cap) {
    case TJumperState::jsLeft: return words.Left;
    case TJumperState::jsRight: return words.Right;
    case TJumperState::jsOpen: break;
    }
    return words.Open;
}

// An option with no chosen item shows "(none)" rather than an empty cell.
String Chosen(const String& item) { return item.empty() ? "(none)" : item; }

const std::vector<String> Columns = {"Option", "Setting", "Jumper", "Cap position"};

// The centres of the jumper headers on the board photo, in SheetRows' order.
struct TPhotoPlace {
    double X, Y;
};
// These are indexed by position against the caps array in PhotoJumpers, so both must keep the same
// six entries in the same order.
constexpr TPhotoPlace PhotoPlaces[] = {
    {42.5, 254.5},   // power, JP1
    {380.5, 334.5},  // polarity, upper (JP3)
    {380.5, 346.5},  // polarity, lower (JP3)
    {380.5, 388.5},  // gain, below JP3
    {426, 44},       // bias of bits 0-3, lower (JP2)
    {426, 32},       // bias of bits 4-7, upper (JP2)
};

// With SheetPhotoScale 2, a photo coordinate of 100 becomes 200 on the sheet.
int Scaled(int value) { return value * SheetPhotoScale; }

TRect ScaledBox(const TRect& r) { return {Scaled(r.Left), Scaled(r.Top), Scaled(r.Right), Scaled(r.Bottom)}; }

// A name above its ring, or below when above would leave the photo or cover
// another ring.
TRect LabelBox(const TRect& ring, int width, int height, const std::vector<TRect>& rings, TPoint photo) {
    // The label is centred on the ring, then kept at least 2 px from both photo edges; std::max
    // keeps the clamp's upper bound from dropping below 2 when the label is wider than the photo.
    // For a ring from 100 to 140 and a width of 60, left is (240 - 60) / 2 = 90.
    const int left = std::clamp((ring.Left + ring.Right - width) / 2, 2, std::max(2, photo.X - width - 2));
    TRect above = Bounds(left, ring.Top - height - 3, width, height);
    TRect below = Bounds(left, ring.Bottom + 3, width, height);
    // The space above is free only if it stays 2 px inside the photo's top and overlaps no other
    // ring.
    bool aboveFree = above.Top >= 2;
    for (const TRect& other : rings)
        if (other != ring && other.Intersects(above)) aboveFree = false;
    // The label goes below only when above is blocked and below still fits; when neither fits,
    // above is used anyway.
    if (aboveFree || below.Bottom > photo.Y - 2) return above;
    return below;
}

}  // namespace

std::vector<TSheetRow> SheetRows(const TSheetState& s, const TSheetState& factory) {
    // An unchanged option gets an empty Factory cell. A changed one gets the factory choice
    // through Chosen, so an empty factory choice reads "(none)".
    auto differs = [](const String& choice, const String& factoryChoice) {
        return choice == factoryChoice ? String() : Chosen(factoryChoice);
    };
    return {
        {"Power", Chosen(s.Power), {{"JP1", Words(PowerWords, s.PowerCap)}}, differs(s.Power, factory.Power)},
        {"Analog Range",
         Chosen(s.Range),
         {{"JP3, upper", Words(PolarityWords, s.PolarityCap0)},
          {"JP3, lower", Words(PolarityWords, s.PolarityCap1)},
          {"Gain, below JP3", Words(GainWords, s.GainCap)}},
         differs(s.Range, factory.Range)},
        {"DIO Bias bits 0-3",
         Chosen(s.Bias03),
         {{"JP2, lower", Words(PullWords, s.PullCap0)}},
         differs(s.Bias03, factory.Bias03)},
        {"DIO Bias bits 4-7",
         Chosen(s.Bias47),
         {{"JP2, upper", Words(PullWords, s.PullCap1)}},
         differs(s.Bias47, factory.Bias47)},
    };
}

namespace {

bool AnyChanged(const std::vector<TSheetRow>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const TSheetRow& row) { return !row.Factory.empty(); });
}

// A changed option is marked by a star after its name, and its factory
// choice named in a column of its own: plain on paper of any colour.
constexpr const char* ChangedMark = " *";

std::vector<String> ColumnsFor(const std::vector<TSheetRow>& rows) {
    std::vector<String> columns = Columns;
    if (AnyChanged(rows)) columns.push_back("Factory setting");
    return columns;
}

std::vector<std::vector<String>> TableCells(const std::vector<TSheetRow>& rows) {
    // Every line gets the fifth cell only when some row differs, which matches the extra header
    // that ColumnsFor adds.
    const bool marked = AnyChanged(rows);
    std::vector<std::vector<String>> cells;
    for (const TSheetRow& row : rows) {
        const String option = row.Factory.empty() ? row.Option : row.Option + ChangedMark;
        // A row without jumpers still yields one line, so its option and choice are not lost.
        const std::size_t lines = std::max<std::size_t>(row.Jumpers.size(), 1);
        for (std::size_t j = 0; j < lines; ++j) {
            const bool first = j == 0;
            const bool jumper = j < row.Jumpers.size();
            std::vector<String> line = {first ? option : "", first ? row.Choice : "", jumper ? row.Jumpers[j].Name : "",
                                        jumper ? row.Jumpers[j].Cap : ""};
            if (marked) line.push_back(first ? row.Factory : "");
            cells.push_back(std::move(line));
        }
    }
    return cells;
}

String TabbedLine(const std::vector<String>& cells) {
    String line;
    // A tab goes between cells but never before the first one.
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    return line + "\n";
}

}  // namespace

String SheetText(const String& heading, const std::vector<TSheetRow>& rows) {
    // The heading line comes first, then the column names, then one line per table line.
    String text = heading + "\n" + TabbedLine(ColumnsFor(rows));
    for (const auto& cells : TableCells(rows)) text += TabbedLine(cells);
    return text;
}

std::vector<TPhotoJumper> PhotoJumpers(const TSheetState& s, const std::vector<TJumperLook>& looks) {
    // The caps are listed in PhotoPlaces' order. A looks vector shorter than six gives the later
    // jumpers a default-built look.
    const TJumperState caps[] = {s.PowerCap, s.PolarityCap0, s.PolarityCap1, s.GainCap, s.PullCap0, s.PullCap1};
    std::vector<TPhotoJumper> jumpers;
    for (std::size_t i = 0; i < std::size(caps); ++i)
        jumpers.push_back({PhotoPlaces[i].X, PhotoPlaces[i].Y, caps[i], i < looks.size() ? looks[i] : TJumperLook{}});
    return jumpers;
}

TRect SheetJumperBox(double x, double y) {
    // This centres the 43 x 18 jumper on the scaled point. For x = 42.5 the left edge is 85 - 21.5
    // = 63.5, which rounds half to even to 64.
    return Bounds(RoundHalfEven(x * SheetPhotoScale - 43 / 2.0), RoundHalfEven(y * SheetPhotoScale - 18 / 2.0), 43, 18);
}

std::unique_ptr<TBitmap> SheetPhoto(const TGraphic& photo, const std::vector<TPhotoMark>& marks,
                                    const std::vector<TPhotoJumper>& jumpers) {
    const TPoint size{Scaled(photo.Width()), Scaled(photo.Height())};
    auto sheet = std::make_unique<TBitmap>(size.X, size.Y);
    // A bitmap that could not be made is returned as it is, with nothing drawn.
    if (sheet->Empty()) return sheet;
    TCanvas& c = sheet->Canvas();
    c.SmoothStretchDraw({0, 0, size.X, size.Y}, photo);

    // Rings black with a white line along them, plain on green and on paper.
    std::vector<TRect> rings;
    // rings[i] belongs to marks[i]; the label loop below relies on that index match.
    for (const TPhotoMark& mark : marks) rings.push_back(ScaledBox(mark.Box));
    c.Brush.Style = TBrushStyle::bsClear;
    for (const TRect& ring : rings) {
        // A 3 px black ellipse is drawn first and a 1 px white one over its middle, giving a white
        // line inside a black edge.
        c.Pen = {clBlack, 3, TPenStyle::psSolid};
        c.Ellipse(ring.Left, ring.Top, ring.Right, ring.Bottom);
        c.Pen = {clWhite, 1, TPenStyle::psSolid};
        c.Ellipse(ring.Left, ring.Top, ring.Right, ring.Bottom);
    }
    c.Font.SetName("Tahoma");
    c.Font.SetSize(11);
    c.Font.SetStyle(fsBold);
    c.Font.SetColor(clBlack);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i].Label.empty()) continue;
        // The box adds 8 px across and 2 px down, and the text is placed at +4, +1 so it sits
        // centred in it.
        const int width = c.TextWidth(marks[i].Label) + 8, height = c.TextHeight(marks[i].Label) + 2;
        const TRect box = LabelBox(rings[i], width, height, rings, size);
        c.Pen = {clBlack, 1, TPenStyle::psSolid};
        c.Brush = {clWhite, TBrushStyle::bsSolid};
        c.Rectangle(box);
        c.Brush.Style = TBrushStyle::bsClear;
        c.TextOut(box.Left + 4, box.Top + 1, marks[i].Label);
    }

    // The pen and brush are reset so the jumpers do not inherit the label's white fill or the ring
    // pens.
    c.Pen = {};
    c.Brush = {};
    for (const TPhotoJumper& j : jumpers) DrawThreeJumper(c, SheetJumperBox(j.X, j.Y), j.Cap, j.Look, std::nullopt);
    c.Flush();
    return sheet;
}

TPrintPage SheetPage(const String& boardName, const String& date, const String& setupNote,
                     const std::vector<TSheetRow>& rows, std::shared_ptr<const TGraphic> photo) {
    TPrintPage page;
    page.Title = boardName + " Setup Sheet";
    page.Subtitle = "Options and jumper caps as chosen on " + date;
    // The setup note goes on its own line under the date.
    if (!setupNote.empty()) page.Subtitle += "\n" + setupNote;
    page.Picture = std::move(photo);
    page.PictureCaption = "Each three-pin jumper is drawn where its cap goes (the dark block); a jumper without "
                          "one stays open. Rings mark the option spots.";
    page.Columns = ColumnsFor(rows);
    page.Rows = TableCells(rows);
    page.Note = "Cap positions are named by the words printed on the board beside each jumper. A cap joins the "
                "centre pin to the pin on the named side.";
    // The note explains the star and the last column only when ColumnsFor has added that column.
    if (AnyChanged(rows))
        page.Note += " Options marked with * differ from the factory settings, whose choice the last column names.";
    return page;
}

String TodaysDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // 16 bytes hold the 10 characters of YYYY-MM-DD plus the terminator.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::shared_ptr<const TBitmap> SheetPhotoOf(const TSheetSource& source, const TSheetState& state) {
    TBoardImage* board = source.SheetBoard();
    // Paper holds more than a screen: the photo with the most pixels there is.
    const TGraphic* photo = board ? board->Picture().Sharpest() : nullptr;
    // Without a board, or when its sharpest photo is missing or empty, there is no photo at all.
    if (!photo || photo->Empty()) return nullptr;

    // The circles stand in the board image's coordinates; the photo may be
    // drawn there at another size.
    const TRect shown = board->DestinationRect();
    std::vector<TPhotoMark> marks;
    // A zero-width or zero-height destination stops the loop before any division, leaving no
    // marks.
    for (int i = 0; i < board->ControlCount() && shown.Width() > 0 && shown.Height() > 0; ++i) {
        auto* circle = dynamic_cast<TBoardHighlight*>(board->Controls(i));
        // Only circles of type htSettings are ringed on the sheet.
        if (!circle || circle->HighlightType() != THighlightType::htSettings) continue;
        // Coordinates are mapped from the board image onto the photo with integer division. With
        // shown.Left 10 and width 200 on an 800-pixel photo, 60 maps to 50 * 800 / 200 = 200.
        auto x = [&](int v) { return (v - shown.Left) * photo->Width() / shown.Width(); };
        auto y = [&](int v) { return (v - shown.Top) * photo->Height() / shown.Height(); };
        const TRect r = circle->BoundsRect();
        marks.push_back({{x(r.Left), y(r.Top), x(r.Right), y(r.Bottom)}, circle->PlainTitle()});
    }
    return SheetPhoto(*photo, marks, PhotoJumpers(state, source.SheetJumperLooks()));
}

TPrintPage SheetPageOf(const TSheetSource& source, const String& date) {
    // The state is read once and used for both rows and photo, so table and photo always describe
    // the same caps.
    const TSheetState state = source.SheetState();
    return SheetPage(InsertedName(source.SheetBoardName()), date, source.SheetSetupNote(),
                     SheetRows(state, source.SheetFactoryState()), SheetPhotoOf(source, state));
}
