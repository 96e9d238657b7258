// The help document, byte for byte.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "setupctrls/help_form.h"
#include "toolkit/graphics/rtf.h"

namespace {

// RTF preamble up to an open bold group: the cases splice the manufacturer, model and series in
// right after it, and Body's leading text closes the group, so the whole title line is bold; \cf1
// to \cf3 and \highlight4 in Body index this colour table from zero.
const std::string Head =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
    "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
    "\\red255\\green64\\blue64;\\red32\\green32\\blue32;}"
    "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b ";

const std::string Body =
    " Settings Program}\\par\\par\\fs24\r\n"
    "This program will help you configure the option jumpers and settings associated with this product. You should "
    "have the product in-hand when first using this program.\\par\\par\r\n"
    "{\\cf1\\highlight4\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
    "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional features "
    "of the product family.\\par\\par\r\n"
    "{\\cf3\\highlight4\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
    "controlling the "
    "hardware device. Run this settings program again once the card is installed. "
    "Repeat the {\\cf1\\highlight4 setup circles} (using the same settings) to configure this program, then perform "
    "the "
    "{\\cf3\\highlight4 calibration circles}.\\par\\par\r\n"
    "Mouse over the highlight circles to see configuration or information popups for {\\cf1\\highlight4 setup}, {\\cf2 "
    "features}, "
    "and {\\cf3\\highlight4 calibration}. Click a highlight circle to make its popup remain on-screen. "
    "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par\r\n";

// Present only when the fourth value is true; when both flags are set it comes before the cards
// sentence.
const std::string Note =
    "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration options for "
    "each port are handled identically; this program only shows the setup once, but you need to perform this setup "
    "for each group of options on your device.\\par\\par\r\n";

// The model name appears twice, already in its escaped form, as the "escaped names" case shows.
std::string CardsSentence(const std::string& card) {
    return "To see a list of " + card + " cards installed, click \"Display " + card +
           " Cards Installed\" under the File menu.\\par\\par\r\n";
}

// Every word can be read where it stands: 4.5 : 1 at the least between
// its colour and what lies behind it, its own highlight or the window's grey.
TEST(HelpDocument, EveryColouredWordCanBeRead) {
    QTextDocument document;
    // Both flags are set so that the note and the cards sentence are parsed and checked as well.
    ReadRtf(ComposeHelpDocument({"ZELKOR", "ZK-WAVE-410", " Series", true, true}), document);
    // Background assumed for runs that carry no highlight of their own.
    const QColor window(221, 221, 221);
    // WCAG relative luminance: each sRGB channel is linearised, then weighted; the window grey 221
    // gives 0.8667, linear about 0.80.
    auto luminance = [](const QColor& c) {
        auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    int coloured = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Runs with no foreground of their own are skipped and not counted.
            if (!format.hasProperty(QTextFormat::ForegroundBrush)) continue;
            ++coloured;
            const QColor fg = format.foreground().color();
            const QColor bg = format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color() : window;
            // The 0.05 terms keep black from dividing by zero; yellow (255,255,64) gives 0.9315
            // and the highlight (32,32,32) gives 0.0145, so (0.9315+0.05)/(0.0145+0.05) ≈ 15.2,
            // well above 4.5.
            const double a = luminance(fg) + 0.05, b = luminance(bg) + 0.05;
            // max over min makes the check hold whichever of text and background is lighter.
            EXPECT_GE(std::max(a, b) / std::min(a, b), 4.5) << it.fragment().text().toStdString();
        }
    }
    // A floor on the count, so the test cannot pass with no coloured run checked at all.
    EXPECT_GE(coloured, 9);
}

TEST(HelpDocument, ByteForByte) {
    struct Case {
        const char* what;
        THelpValues values;
        std::string expected;
    };
    const Case cases[] = {
        {"this board",
         {"ZELKOR", "ZK-WAVE-410", " Series", false, false},
         Head + "ZELKOR ZK-WAVE-410 Series" + Body + "}"},
        {"multi-port",
         {"ZELKOR", "ZK-WAVE-410", " Series", true, false},
         Head + "ZELKOR ZK-WAVE-410 Series" + Body + Note + "}"},
        {"card list",
         {"ZELKOR", "ZK-B", " Series", false, true},
         Head + "ZELKOR ZK-B Series" + Body + CardsSentence("ZK-B") + "}"},
        {"both: the note first",
         {"ZELKOR", "ZK-B", " Series", true, true},
         Head + "ZELKOR ZK-B Series" + Body + Note + CardsSentence("ZK-B") + "}"},
        {"no series", {"ZELKOR", "ZK-WAVE-410", "", false, false}, Head + "ZELKOR ZK-WAVE-410" + Body + "}"},
        // Names stay text: RTF's special characters are escaped.
        {"escaped names",
         {"A\\B {C}", "Zelk\xC3\xB6r", " Series", false, true},
         Head + "A\\\\B \\{C\\} Zelk\\u246?r Series" + Body + CardsSentence("Zelk\\u246?r") + "}"},
    };
    for (const Case& c : cases) {
        // Names the failing case in gtest's output.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ComposeHelpDocument(c.values), c.expected);
    }
}

TEST(HelpWindow, ScalesToTheScreen) {
    struct Case {
        int w, h;
        TPoint client;
    };
    // Width is about 0.38 of the screen width, and height about 0.45 of that width whatever the
    // screen height: 1024 gives 390×177 and 1280 gives 488×221. 640 keeps 800's 305×138, so
    // smaller screens get no smaller window.
    for (Case c : {Case{640, 480, {305, 138}}, Case{800, 600, {305, 138}}, Case{1024, 768, {390, 177}},
                   Case{1920, 1080, {732, 331}}, Case{1280, 1024, {488, 221}}})
        EXPECT_EQ(HelpClientSize(c.w, c.h), c.client) << c.w << " x " << c.h;
}

}  // namespace
