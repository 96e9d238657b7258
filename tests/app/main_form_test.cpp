// The real main window, built from the embedded definition and shown on the
// offscreen platform (one 1280 x 1024 screen, no frame margins).

#include "app/main_form.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>

#include "setupctrls/board_highlight.h"
#include "setupctrls/board_image.h"
#include "setupctrls/radio_panel.h"
#include "support/real_page.h"
#include "toolkit/core/resources.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/menus.h"
#include "toolkit/graphics/jpeg_image.h"

namespace {

// Fixture for the real main window; Highlights lists the board's child controls in child order,
// and a child that is not a TBoardHighlight would appear as a null entry, so the list's size
// always equals the board's ControlCount.
struct MainWindow : RealPage {
    std::vector<TBoardHighlight*> Highlights() const {
        std::vector<TBoardHighlight*> list;
        TBoardImage& board = Page<TBoardImage>("BoardImage1");
        for (int i = 0; i < board.ControlCount(); ++i)
            list.push_back(dynamic_cast<TBoardHighlight*>(board.Controls(i)));
        return list;
    }
};

TEST_F(MainWindow, TheDefinitionBuildsThePage) {
    TMainForm& f = *MainForm;
    EXPECT_EQ(f.Caption(), "Setup");
    EXPECT_EQ(f.Color(), clWhite);
    EXPECT_EQ(f.WindowState(), TWindowState::wsMaximized);
    EXPECT_EQ(f.Font().Name(), "Tahoma");
    EXPECT_EQ(f.Font().Height(), -11);
    EXPECT_EQ(f.Menu(), &Page<TMainMenu>("MainMenu1"));
    EXPECT_EQ(Application->MainForm(), &f);

    TBoardImage& board = Page<TBoardImage>("BoardImage1");
    // The board's bounds as the definition places it; ShowPage later moves it, and InitialLeft and
    // InitialTop keep these 150 and 186.
    EXPECT_EQ(board.BoundsRect(), Bounds(150, 186, 600, 446));
    EXPECT_EQ(board.First(), &Page<TBoardHighlight>("AnalogRangeHighlight0"));
    EXPECT_EQ(board.Menu(), &Page<TMainMenu>("MainMenu1"));
    EXPECT_FALSE(board.AutoSize());
    EXPECT_TRUE(board.Stretch());
    EXPECT_EQ(board.Picture().Width(), 600);
    EXPECT_EQ(board.Picture().Height(), 446);

    struct Row {
        const char* name;
        TRect bounds;
        THighlightType type;
        const char* panel;
        const char* title;
    };
    using enum THighlightType;
    const Row rows[] = {
        {"USBHighlight", Bounds(0, 160, 97, 72), htOptions, "USBPanel", "&USB Connector"},
        {"AnalogRangeHighlight0", Bounds(352, 320, 57, 41), htSettings, "AnalogRangePanel", "&Analog Range"},
        {"PullHighlight", Bounds(400, 19, 52, 38), htSettings, "PullPanel", "&DIO Bias(Pull)"},
        {"PowerJumperHighlight", Bounds(16, 240, 53, 29), htSettings, "PowerPanel", "&Power"},
        {"PowerDCInHighlight", Bounds(0, 324, 81, 57), htSettings, "PowerPanel", "&Power"},
        {"SubUSBHighlight", Bounds(16, 112, 55, 29), htOptions, "SubUSBPanel", "&Sub USB Connector"},
        {"LedHighlight", Bounds(0, 84, 97, 27), htOptions, "LEDPanel", "&LED Light"},
        {"DIOGateConnHighlight", Bounds(480, 48, 57, 153), htOptions, "ConnPanel", "&Connectors"},
        {"GateConnHighlight", Bounds(415, 222, 185, 81), htOptions, "ConnPanel", "&Connectors"},
        {"AnalogConnHighlight", Bounds(415, 320, 185, 81), htOptions, "ConnPanel", "&Connectors"},
        {"AnalogRangeHighlight1", Bounds(360, 376, 41, 25), htSettings, "AnalogRangePanel", "&Analog Range"},
    };
    // Checked first so that every index i used below is inside Highlights().
    ASSERT_EQ(Highlights().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        TBoardHighlight& h = Page<TBoardHighlight>(r.name);
        // Highlights() is rebuilt on each pass, and the board's child order must match the order
        // of these rows, which is the definition's.
        EXPECT_EQ(Highlights()[i], &h);  // definition order
        EXPECT_EQ(h.BoundsRect(), r.bounds);
        EXPECT_EQ(h.HighlightType(), r.type);
        // Several circles name one panel (PowerPanel, ConnPanel, AnalogRangePanel), so equal
        // pointers here show that each shared name resolved to the same panel object.
        EXPECT_EQ(h.RadioPanel(), &Page<TRadioPanel>(r.panel));  // shared panels were accepted
        EXPECT_EQ(h.Title(), r.title);
        EXPECT_TRUE(h.CreatePopup);
    }

    struct PanelRow {
        const char* name;
        TRect bounds;
        int tabOrder;
        const char* text;  // the one line of Lines in the definition
    };
    const PanelRow panels[] = {
        {"USBPanel", Bounds(-56, 456, 186, 9), 1, "The USB connector on this board is a USB type B socket."},
        {"LEDPanel", Bounds(-56, 168, 186, 9), 2, "LED indicates power and activity."},
        {"PowerPanel", Bounds(240, 504, 249, 129), 3,
         "This jumper selects whether the device takes power from a powered USB port, or external 5V. For external "
         "power, your device will have either a DC jack or screw terminals."},
        {"SubUSBPanel", Bounds(-56, 312, 186, 9), 4, "Alternate USB connector for embedded applications."},
        {"ConnPanel", Bounds(696, 224, 186, 9), 5,
         "The 16-pin header has the digital I/O bits, and a digital input dedicated for use as a waveform GATE "
         "signal. BNC2 is an alternate GATE connection. BNC1 provides the analog waveform output."},
        {"PullPanel", Bounds(272, 24, 257, 161), 6,
         "These jumpers select pull up(to +5V), pull down(to ground), or neither(unbiased) for each 4-bit port."},
        {"AnalogRangePanel", Bounds(584, 624, 193, 121), 7, "These jumpers set the analog range."},
    };
    // Each panel is checked as the definition leaves it: hidden and parented to the form itself
    // rather than to a popup.
    for (const PanelRow& row : panels) {
        SCOPED_TRACE(row.name);
        TRadioPanel& p = Page<TRadioPanel>(row.name);
        EXPECT_EQ(p.BoundsRect(), row.bounds);
        EXPECT_EQ(p.TabOrder(), row.tabOrder);
        EXPECT_FALSE(p.Visible());
        EXPECT_EQ(p.Parent(), &f);
        EXPECT_EQ(p.Lines().Count(), 1);
        EXPECT_EQ(p.Lines().Text(), row.text);
        EXPECT_EQ(p.MemoHeight(), 58);
    }

    // Only the definition's File and Help sections are here before ShowPage;
    // EveryMenuGivesEachEntryALetterOfItsOwn finds four once the page is shown.
    TMenuItem* bar = Page<TMainMenu>("MainMenu1").Items();
    ASSERT_EQ(bar->Count(), 2);
    TMenuItem& file = Page<TMenuItem>("File1");
    TMenuItem& help = Page<TMenuItem>("Help1");
    EXPECT_EQ(bar->Items(0), &file);
    EXPECT_EQ(file.Caption(), "&File");
    // The program's own entries, added in code before the page's Exit.
    ASSERT_EQ(file.Count(), 8);
    // The caption ends in the single ellipsis character U+2026, not three dots.
    EXPECT_EQ(file.Items(5)->Caption(), "Setup S&heet\u2026");
    EXPECT_EQ(file.Items(7), &Page<TMenuItem>("Exit2"));
    EXPECT_EQ(file.Items(7)->Caption(), "&Exit");
    EXPECT_EQ(help.Caption(), "&Help");
    EXPECT_EQ(help.Items(0)->Caption(), "H&ow to use this program");
    EXPECT_EQ(help.Items(1)->Caption(), "&Technical Support");
}

TEST_F(MainWindow, ShownMaximisedTheBoardIsCentredAndEveryCircleRests) {
    ShowPage();
    TBoardImage& board = Page<TBoardImage>("BoardImage1");
    EXPECT_EQ(MainForm->Width(), 1280);
    EXPECT_EQ(MainForm->Height(), 1024);
    // Centred on the 1280 x 1024 screen: (1280 - 600) / 2 = 340 across and (1024 - 446) / 2 = 289
    // down.
    EXPECT_EQ(board.Left(), (1280 - 600) / 2);
    EXPECT_EQ(board.Top(), (1024 - 446) / 2);
    EXPECT_EQ(board.InitialLeft(), 150);
    EXPECT_EQ(board.InitialTop(), 186);
    for (const char* panel : {"USBPanel", "PullPanel"}) EXPECT_FALSE(Page<TRadioPanel>(panel).Showing());

    // What the screen must show: the photo as libjpeg decodes it, each circle
    // tinted over the photo and the circles drawn before it.
    TJPEGImage photo;
    // The expected picture is built apart from the board's own painting, so the comparison checks
    // the board's output rather than its own code.
    photo.LoadFromBytes(ReadResource("board_photo.jpg"));
    TBitmap expected(600, 446);
    expected.Canvas().Draw(0, 0, photo);
    // Circles are composed in Highlights order: each one's look copies what expected already holds
    // under it, earlier tinted circles included, so overlapping circles stack as the board draws
    // them.
    for (TBoardHighlight* h : Highlights()) {
        ASSERT_TRUE(h->Prepared());
        TBitmap look(h->Width(), h->Height());
        // Drawing at the negated offset brings the circle's area of expected to the look's origin.
        look.Canvas().Draw(-h->Left(), -h->Top(), expected);
        // The copy is flushed before TintEllipse works on the look's pixels.
        look.Canvas().Flush();
        TintEllipse(look, h->RestLevel(), h->RingColor(), false);
        expected.Canvas().Draw(h->Left(), h->Top(), look);
    }
    expected.Canvas().Flush();
    QImage shot = Grab(board);
    // Mismatches are counted rather than stopping at the first one, so a failure reports how much
    // of the board differs.
    int differing = 0;
    for (int y = 0; y < 446; ++y)
        for (int x = 0; x < 600; ++x)
            if (expected.ScanLine(y)[x] != shot.pixel(x, y)) ++differing;  // alpha included
    EXPECT_EQ(differing, 0);
}

TEST_F(MainWindow, HoveringACircleLightsItsGroupAndShowsItsPopup) {
    // Without the start-up help: on a slow run it opens mid-test and takes
    // the activation from the popup.
    Application->OnIdle = nullptr;
    ShowPage();
    TBoardImage& board = Page<TBoardImage>("BoardImage1");
    TBoardHighlight& gain = Page<TBoardHighlight>("AnalogRangeHighlight1");
    TBoardHighlight& other = Page<TBoardHighlight>("AnalogRangeHighlight0");
    TRect r = gain.BoundsRect();
    // The mouse goes to the centre of the gain jumper's circle.
    MoveMouse(board, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    // Both Analog Range circles light together as one group; the Pull circle stays unlit.
    EXPECT_TRUE(gain.Lit());
    EXPECT_TRUE(other.Lit());
    EXPECT_FALSE(Page<TBoardHighlight>("PullHighlight").Lit());
    // The popup just shown becomes the active window: the group peaks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.PopupActive(); }, 2000));
    QImage shot = Grab(board);
    // One sample pixel, row 20 and column 3 of the circle, is read from the peak look and from the
    // screen at the same place.
    std::uint32_t peak = other.PeakImage().ScanLine(20)[3];
    EXPECT_EQ(shot.pixel(other.Left() + 3, other.Top() + 20), peak);
    // The peak and rest values must differ, or a match on the screen would not show that the peak
    // is what is drawn.
    EXPECT_NE(peak, other.RestImage().ScanLine(20)[3]);
}

// The letter after a single "&", lower case; none without one.
std::optional<char> AccessKey(const String& caption) {
    // The loop stops one short of the end, so a trailing "&" gives no key; "&&" is a literal
    // ampersand and is skipped, so "&&Save &As" gives 'a'.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return char(std::tolower(static_cast<unsigned char>(caption[i + 1])));
        ++i;
    }
    return std::nullopt;
}

// Alt and a letter reach one entry of a menu, never two: the menu bar's
// sections, and the entries of each menu with every spot's entry added.
TEST_F(MainWindow, EveryMenuGivesEachEntryALetterOfItsOwn) {
    ShowPage();
    TMenuItem* bar = Page<TMainMenu>("MainMenu1").Items();
    // After ShowPage the bar has the Settings and Options sections as well as File and Help.
    ASSERT_EQ(bar->Count(), 4);  // File, Settings, Options, Help
    std::vector<TMenuItem*> menus = {bar};
    // A breadth-first walk: submenus are appended to menus while it is read, so it is indexed
    // rather than iterated, because push_back could invalidate iterators.
    for (std::size_t m = 0; m < menus.size(); ++m) {
        // Letters only have to be unique within one menu, so each menu gets a fresh map.
        std::map<char, String> taken;
        for (int i = 0; i < menus[m]->Count(); ++i) {
            TMenuItem* entry = menus[m]->Items(i);
            if (entry->Count() > 0) menus.push_back(entry);
            const auto key = AccessKey(entry->Caption());
            if (!key) continue;
            // try_emplace keeps the first caption that took the letter, which the failure message
            // names next to the clashing one.
            const auto [first, fresh] = taken.try_emplace(*key, entry->Caption());
            EXPECT_TRUE(fresh) << menus[m]->Caption() << ": " << entry->Caption() << " and " << first->second
                               << " share Alt+" << *key;
        }
    }
    // At least the bar and its four sections must have been walked.
    EXPECT_GE(menus.size(), 5u);
}

TEST_F(MainWindow, ExitEndsTheProgram) {
    ShowPage();
    // Clicking Exit must both mark the application terminated and hide the main window.
    Page<TMenuItem>("Exit2").Click();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(MainForm->Widget()->isVisible());
}

}  // namespace
