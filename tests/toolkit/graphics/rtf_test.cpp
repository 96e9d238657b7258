// The help text's RTF: formatting scoped by groups, special characters and
// code pages, and no crash or hang on broken input.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <random>

#include "support/help_rtf.h"
#include "support/text_runs.h"
#include "toolkit/graphics/rtf.h"

namespace {

// The text with paragraphs as "\n"; unlike toPlainText, no-break spaces stay.
QString Text(const QTextDocument& document) { return document.toRawText().replace(QChar::ParagraphSeparator, u'\n'); }

QString Read(std::string_view rtf) {
    QTextDocument document;
    ReadRtf(rtf, document);
    return Text(document);
}

// The format of a run of text, which must be the same for all its characters.
QTextCharFormat RunFormat(const QTextDocument& document, const QString& run) {
    QTextCursor found = document.find(run, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull()) {
        ADD_FAILURE() << "no run " << run.toStdString();
        return {};
    }
    QTextCursor at(const_cast<QTextDocument*>(&document));
    at.setPosition(found.selectionStart() + 1);
    QTextCharFormat format = at.charFormat();
    for (int p = found.selectionStart() + 2; p <= found.selectionEnd(); ++p) {
        at.setPosition(p);
        EXPECT_EQ(at.charFormat(), format) << "format changes inside " << run.toStdString() << " at " << p;
    }
    return format;
}

QString Family(const QTextCharFormat& format) { return format.fontFamilies().toStringList().value(0); }

TEST(Rtf, HelpDocumentTextAndParagraphs) {
    QTextDocument document;
    ReadRtf(kHelp, document);
    EXPECT_EQ(document.toPlainText(), QString("ZELKOR ZK-WAVE-410 Series Settings Program\n\n"
                                              "This program will help you.\n\n"
                                              "Yellow circles provide information.\n\n"
                                              "Note: Make sure \u2014 the options; this program.\n\n"));
}

TEST(Rtf, HelpDocumentFormatting) {
    QTextDocument document;
    ReadRtf(kHelp, document);
    const QColor grey(64, 64, 64), yellow(255, 255, 64);

    QTextCharFormat title = RunFormat(document, "ZELKOR ZK-WAVE-410 Series Settings Program");
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(title.fontPointSize(), 16.0);
    EXPECT_EQ(title.foreground().color(), grey);
    EXPECT_EQ(Family(title), "Verdana");

    QTextCharFormat body = RunFormat(document, "This program will help you.");
    EXPECT_NE(body.fontWeight(), QFont::Bold);
    EXPECT_EQ(body.fontPointSize(), 12.0);

    QTextCharFormat circles = RunFormat(document, "Yellow circles");
    EXPECT_EQ(circles.fontWeight(), QFont::Bold);
    EXPECT_EQ(circles.fontPointSize(), 12.0);
    EXPECT_EQ(circles.foreground().color(), yellow);

    // The group ends: bold and colour go back to what was set outside it.
    QTextCharFormat after = RunFormat(document, " provide information.");
    EXPECT_NE(after.fontWeight(), QFont::Bold);
    EXPECT_EQ(after.foreground().color(), grey);

    QTextCharFormat note = RunFormat(document, "Note:");
    EXPECT_EQ(note.fontWeight(), QFont::Bold);
    EXPECT_EQ(note.fontPointSize(), 16.0);
    EXPECT_EQ(RunFormat(document, " Make sure").fontPointSize(), 12.0);
}

TEST(Rtf, GroupsScopeEveryCharacterProperty) {
    QTextDocument document;
    ReadRtf("{\\rtf1{\\fonttbl\\f0 Arial;\\f1\\fnil Courier New;}{\\colortbl;\\red255\\green0\\blue0;}\\deff1"
            "A{\\b\\i\\ul\\cf1\\f0\\fs40 B{\\b0\\i0\\ulnone C}D}E\\b\\cf1 F\\plain G}",
            document);
    ASSERT_EQ(Text(document), "ABCDEFG");
    struct Case {
        const char* run;
        bool bold, italic, underline, red;
        const char* family;
        double points;
    };
    const Case cases[] = {
        {"A", false, false, false, false, "Courier New", 12},  // \deff, and the empty first colour is auto
        {"B", true, true, true, true, "Arial", 20},           {"C", false, false, false, true, "Arial", 20},
        {"D", true, true, true, true, "Arial", 20},           {"E", false, false, false, false, "Courier New", 12},
        {"F", true, false, false, true, "Courier New", 12},   {"G", false, false, false, false, "Courier New", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        QTextCharFormat f = RunFormat(document, c.run);
        EXPECT_EQ(f.fontWeight() == QFont::Bold, c.bold);
        EXPECT_EQ(f.fontItalic(), c.italic);
        EXPECT_EQ(f.fontUnderline(), c.underline);
        EXPECT_EQ(f.hasProperty(QTextFormat::ForegroundBrush), c.red);
        if (c.red) {
            EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
        }
        EXPECT_EQ(Family(f), c.family);
        EXPECT_EQ(f.fontPointSize(), c.points);
    }
}

TEST(Rtf, SpecialCharactersAndCodePages) {
    struct Case {
        const char* rtf;
        const char16_t* text;
    };
    const Case cases[] = {
        {"{\\rtf1 \\'b1}", u"\u00B1"},
        {"{\\rtf1 \\'80\\'93x\\'94}", u"\u20AC\u201Cx\u201D"},  // 1252, not Latin-1
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c6}", u"\u0416"},
        {"{\\rtf1\\uc1 \\u177?}", u"\u00B1"},
        {"{\\rtf1 \\u177?5}", u"\u00B15"},  // one fallback character by default
        {"{\\rtf1\\uc0 \\u177?}", u"\u00B1?"},
        {"{\\rtf1\\uc2 \\u8364\\'80\\'80x}", u"\u20ACx"},
        {"{\\rtf1 \\u-10179?\\u-8704?}", u"\U0001F600"},
        {"{\\rtf1 {\\uc3 \\u177?}xyz}", u"\u00B1xyz"},  // the fallback ends with its group
        {"{\\rtf1 a\\\\b\\{c\\}}", u"a\\b{c}"},
        {"{\\rtf1 a\\~b}", u"a\u00A0b"},
        {"{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
         u"\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
        {"{\\rtf1 a\\tab b\\line c}", u"a\tb\u2028c"},
        {"{\\rtf1 a\\par\\par b\\par}", u"a\n\nb\n"},
        {"{\\rtf1 a\r\nb}", u"ab"},
        {"{\\rtf1 \\foo123 bar\\baz-4}", u"bar"},
        {"{\\rtf1 {\\*\\unknown stuff {nested}}visible}", u"visible"},
        {"{\\rtf1 {\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}x}", u"x"},
        {"{\\rtf1 a\\bin3 {}\\b}", u"ab"},  // binary data is skipped, braces and all
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.rtf), QString::fromUtf16(c.text)) << c.rtf;
}

TEST(Rtf, BrokenInputReadsWhatItCan) {
    using namespace std::string_literals;
    struct Case {
        std::string rtf;
        const char* text;
    };
    const Case cases[] = {
        {"{{{", ""},
        {"}}}", ""},
        {"}}}{\\rtf1 x}}}y", "xy"},
        {"\\", ""},
        {"{\\rtf1 a\\", "a"},
        {"\\u", ""},
        {"{\\rtf1 a\\u", "a"},
        {"{\\rtf1 a\\u-", "a-"},  // a minus without digits is text
        {"\\'4", ""},
        {"{\\rtf1 a\\'4g}", "ag"},
        {"{\\*\\unknown stuff}visible", "visible"},
        {"{\\rtf1 a\\bin99999999999 b}", "a"},
        {"{\\rtf1 a\0b\x01\x7f}"s, "ab\x7f"},
        {"{\\rtf1 \\fs999999999999999 \\cf-5 \\uc-3 \\u99999999999?x\\f-1 y}", nullptr},
        {std::string(100000, '{') + "deep" + std::string(10, '}'), "deep"},
        {std::string(100000, '}') + "x", "x"},
    };
    for (const Case& c : cases) {
        QString text = Read(c.rtf);
        if (c.text) {
            EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.rtf.substr(0, 60);
        }
    }
}

TEST(Rtf, EveryTruncationOfTheHelpReadsAPrefixOfItsText) {
    // Paragraph breaks aside: "\\pard" cut short is "\\par".
    const QString full = Read(kHelp).remove(u'\n');
    for (std::size_t n = 0; n <= kHelp.size(); ++n) {
        QString text = Read(std::string_view(kHelp).substr(0, n)).remove(u'\n');
        ASSERT_TRUE(full.startsWith(text)) << "cut at " << n << ": " << text.toStdString();
    }
}

TEST(Rtf, RandomBytesNeverCrash) {
    std::mt19937 random(410);
    // Mostly syntax characters, so that the bytes exercise the parser, not just text.
    const std::string alphabet = std::string("\\\\\\{{}}'*u0123456789-abfsparcl ;?\r\n\xb1\xff") + '\0';
    for (int round = 0; round < 300; ++round) {
        std::string bytes(std::size_t(random() % 400), ' ');
        for (char& b : bytes) b = random() % 4 ? alphabet[random() % alphabet.size()] : char(random() % 256);
        QTextDocument document, again;
        ReadRtf(bytes, document);
        ReadRtf(bytes, again);
        // Every character read uses up at least one byte, and no state
        // carries over from one reading to the next.
        EXPECT_LE(document.characterCount(), int(bytes.size()) + 1) << "round " << round;
        EXPECT_EQ(Runs(document), Runs(again)) << "round " << round;
    }
}

// Random runs of text, each in a group with its colour and weight, read back
// as the same runs: the groups end where they were written.
TEST(Rtf, RandomColouredRunsReadBackAsWritten) {
    std::mt19937 random(4100);
    const QColor colours[] = {QColor(), QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255)};
    const char* pieces[] = {"a",  "Z", "7", " ",      "?",      ";",      "-",
                            "\\", "{", "}", "\u00B1", "\u20AC", "\u0416", "\U0001F600"};
    for (int round = 0; round < 200; ++round) {
        std::string rtf =
            "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}";
        std::vector<TextRun> written;
        for (int r = int(random() % 8); r >= 0; --r) {
            std::string text;
            for (int n = int(random() % 6); n >= 0; --n) text += pieces[random() % std::size(pieces)];
            const int colour = int(random() % std::size(colours));
            const bool bold = random() % 2;
            rtf += "{\\cf" + std::to_string(colour) + (bold ? "\\b " : " ") + RtfEscape(text) + "}";
            TextRun run{QString::fromStdString(text), colours[colour], bold};
            if (!written.empty() && written.back().colour == run.colour && written.back().bold == run.bold)
                written.back().text += run.text;
            else written.push_back(run);
        }
        rtf += "}";
        QTextDocument document;
        ReadRtf(rtf, document);
        EXPECT_EQ(Runs(document), written) << rtf;
    }
}

TEST(Rtf, EscapeTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"plain ASCII text; 100% ?!\t\n", "plain ASCII text; 100% ?!\t\n"},
        {"a\\b{c}", "a\\\\b\\{c\\}"},
        {"\u00B1", "\\u177?"},
        {"\u20AC", "\\u8364?"},
        {"\U0001F600", "\\u-10179?\\u-8704?"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(RtfEscape(text), escaped) << text;
}

TEST(Rtf, EscapedTextReadsBackUnchanged) {
    const char* texts[] = {
        " two  leading spaces",
        "\u00B1?5 and 7\u00B0C",  // a real "?" and a digit right after the fallback
        "{\\par} is not a paragraph \\'b1",
        "Gr\u00F6\u00DFe \u2014 \u20AC 5 \u201Cquoted\u201D",
        "\U0001F600\U0001F600x",
        "\u0416\u4E2D\uFFFD",
    };
    for (const char* text : texts) {
        QString back = Read("{\\rtf1 " + RtfEscape(text) + "}");
        EXPECT_EQ(back.toStdString(), text);
    }
}

TEST(Rtf, ADocumentGoesInAsOneChange) {
    // Every change lays its paragraph out again: a change per run made a long
    // paragraph of many runs take time growing with the square of their number.
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 300; ++i) rtf += "{\\b bold}plain{\\cf1 more}";
    rtf += "\\par{\\b next}\\par}";
    QTextDocument document;
    document.documentLayout();  // as a shown document has one
    int changes = 0;
    QObject::connect(&document, &QTextDocument::contentsChange, [&](int, int, int) { ++changes; });
    ReadRtf(rtf, document);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(document.blockCount(), 3);
    // Reading is not an edit to undo.
    EXPECT_EQ(document.availableUndoSteps(), 0);
    EXPECT_TRUE(document.isUndoRedoEnabled());
}

TEST(Rtf, WhatADocumentMayAskForIsBounded) {
    // Type past 72 points is shown at 72.
    QTextDocument sizes;
    ReadRtf("{\\rtf1\\fs3276 huge\\fs145 over\\fs144 most\\fs20 small}", sizes);
    for (auto [run, points] : {std::pair{"huge", 72.0}, {"over", 72.0}, {"most", 72.0}, {"small", 10.0}})
        EXPECT_EQ(RunFormat(sizes, run).fontPointSize(), points) << run;

    // Text past 100,000 characters (paragraph ends among them) is dropped.
    std::string many = "{\\rtf1 ";
    for (int i = 0; i < 30000; ++i) many += "abc\\par ";
    QTextDocument cut;
    ReadRtf(many + "}", cut);
    EXPECT_EQ(cut.characterCount(), 100000 + 1);  // and the document's own final paragraph end

    // A word longer than 200 letters gets an invisible place to break after
    // every 200; the text reads the same without them.
    const std::string word(450, 'W');
    QTextDocument wrapped;
    ReadRtf("{\\rtf1 short " + word + " " + word.substr(0, 200) + "}", wrapped);
    QString text = Text(wrapped);
    EXPECT_EQ(text.count(QChar(0x200B)), 2);
    EXPECT_EQ(text.indexOf(QChar(0x200B)), 6 + 200);
    EXPECT_EQ(text.remove(QChar(0x200B)).toStdString(), "short " + word + " " + word.substr(0, 200));
}

}  // namespace
