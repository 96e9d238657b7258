// The main window built from a page file, with its pictures beside it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/main_form.h"
#include "setupctrls/board_image.h"
#include "support/case_row.h"
#include "support/real_page.h"
#include "toolkit/controls/image.h"
#include "toolkit/forms/application.h"

namespace {

String ReadFile(const String& path) {
    std::ifstream in(path, std::ios::binary);
    return String(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const String& path, const String& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Replaces the one occurrence of `from`; a page that no longer has it fails the test.
String Edited(String text, const String& from, const String& to) {
    const auto at = text.find(from);
    if (at == String::npos || text.find(from, at + 1) != String::npos)
        throw std::logic_error("the page does not hold exactly one \"" + from + "\"");
    return text.replace(at, from.size(), to);
}

// The board photo with its second scan naming a component the frame lacks:
// the header reads, so the size is known at once; the pixels fail later.
String PhotoWithABrokenScan(String bytes) {
    const std::size_t first = bytes.find("\xFF\xDA");
    const std::size_t second = bytes.find("\xFF\xDA", first + 2);
    if (second == String::npos) throw std::logic_error("the photo has one scan only");
    bytes[second + 5] = '\x7F';
    return bytes;
}

// A folder holding a copy of the program's page and its two pictures, as a
// page author starts one.
struct PageFolder : ::testing::Test {
    void SetUp() override {
        ParkCursor();
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"main_form.def", "board_photo.jpg", "dc_jack.bmp"})
            WriteFile(Path(name), ReadFile(String(RESOURCE_DIR) + "/" + name));
        page = ReadFile(Path("main_form.def"));
    }
    void TearDown() override {
        delete MainForm;
        MainForm = nullptr;
        Application->OnIdle = nullptr;
    }
    String Path(const String& name) const { return folder.filePath(QString::fromStdString(name)).toStdString(); }
    // Builds the main window from the edited page, noting the pictures it reports.
    void Build() {
        WriteFile(Path("page.def"), page);
        TDefinitionSource source = TDefinitionSource::FromFile(Path("page.def"));
        source.OnPictureProblem = [this](const String& message) { reports.push_back(message); };
        Application->CreateForm(MainForm, source);
    }

    QTemporaryDir folder;
    String page;
    std::vector<String> reports;
};

TEST_F(PageFolder, ThePageAndItsPicturesComeFromTheFolder) {
    // Names the embedded files do not have: found beside the page or not at all.
    QFile::rename(QString::fromStdString(Path("board_photo.jpg")), QString::fromStdString(Path("my board.jpg")));
    page = Edited(page, "resource(\"board_photo.jpg\")", "resource(\"my board.jpg\")");
    page = Edited(page, "Caption = \"Setup\"", "Caption = \"Trial page\"");
    Build();
    EXPECT_EQ(MainForm->Caption(), "Trial page");
    EXPECT_EQ(Page<TBoardImage>("BoardImage1").Picture().Width(), 600);
    EXPECT_EQ(Page<TImage>("Image1").Picture().Width(), 112);
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(PageFolder, APictureThatCannotBeHadIsReportedOnceAndLeftOut) {
    WriteFile(Path("broken.jpg"), "\xFF\xD8 not really a photo");
    WriteFile(Path("broken scan.jpg"), PhotoWithABrokenScan(ReadFile(Path("board_photo.jpg"))));
    QDir(QString::fromStdString(Path("sub"))).mkpath(".");
    WriteFile(Path("sub/board_photo.jpg"), ReadFile(Path("board_photo.jpg")));
    // A named pipe nobody writes to: reading it would wait for ever.
    ASSERT_EQ(mkfifo(Path("pipe.jpg").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {
        {"gone.jpg", "cannot open it"},
        {"broken.jpg", "is left out: "},
        {"broken scan.jpg", "is left out: JPEG error"},     // fails only once its pixels are decoded
        {"sub/board_photo.jpg", "by its file name alone"},  // beside the page, never elsewhere
        {"..", "by its file name alone"},
        {"pipe.jpg", "is not a regular file"},
    };
    const String photoLine = std::to_string(
        std::count(page.begin(), page.begin() + long(page.find("board_photo.jpg")), '\n') + 1);
    const String original = page;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRow([&] {
            reports.clear();
            // The photograph and the DC-jack picture both name it: one report.
            page = Edited(Edited(original, "resource(\"board_photo.jpg\")", "resource(\"" + String(c.name) + "\")"),
                          "resource(\"dc_jack.bmp\")", "resource(\"" + String(c.name) + "\")");
            Build();
            ASSERT_NE(MainForm, nullptr);
            ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
            EXPECT_EQ(
                reports[0].rfind(Path("page.def") + ":" + photoLine + ": picture \"" + c.name + "\" is left out: ", 0),
                0u)
                << reports[0];
            EXPECT_NE(reports[0].find(c.says), String::npos) << reports[0];
            EXPECT_EQ(Page<TBoardImage>("BoardImage1").Picture().Graphic(), nullptr);
            EXPECT_EQ(Page<TImage>("Image1").Picture().Graphic(), nullptr);
        });
        TearDown();
    }
}

// A photo cut short decodes as far as it goes: it is shown so, and said once.
TEST_F(PageFolder, ADamagedPictureIsShownAsFarAsItDecodedAndSaidOnce) {
    WriteFile(Path("cut.jpg"), ReadFile(Path("board_photo.jpg")).substr(0, 3000));
    page = Edited(page, "resource(\"board_photo.jpg\")", "resource(\"cut.jpg\")");
    Build();
    ASSERT_NE(MainForm, nullptr);
    ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
    EXPECT_NE(reports[0].find(": picture \"cut.jpg\" is damaged: Premature end of JPEG file; what decoded is shown"),
              String::npos)
        << reports[0];
    const TGraphic* photo = Page<TBoardImage>("BoardImage1").Picture().Graphic();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->Width(), 600);
}

TEST_F(PageFolder, PicturesLeftOutAreReportedInTheOrderOfThePage) {
    // The first fails only when its pixels are decoded, the second at once.
    WriteFile(Path("broken scan.jpg"), PhotoWithABrokenScan(ReadFile(Path("board_photo.jpg"))));
    page = Edited(page, "resource(\"board_photo.jpg\")", "resource(\"broken scan.jpg\")");
    page = Edited(page, "resource(\"dc_jack.bmp\")", "resource(\"gone.bmp\")");
    Build();
    ASSERT_EQ(reports.size(), 2u) << ::testing::PrintToString(reports);
    EXPECT_NE(reports[0].find("\"broken scan.jpg\" is left out"), String::npos) << reports[0];
    EXPECT_NE(reports[1].find("\"gone.bmp\" is left out"), String::npos) << reports[1];
}

// Watches every widget's showing while a page is read.
struct ShowCounter : QObject {
    int shown = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        shown += event->type() == QEvent::Show;
        return false;
    }
};

TEST_F(PageFolder, ABrokenPageShowsNothingLeavesNothingAndReportsNoPicture) {
    // Wrong near the end, so nearly everything was built; a missing picture on the way.
    page = Edited(page, "resource(\"dc_jack.bmp\")", "resource(\"gone.bmp\")");
    const String last = "      Title = \"&Analog Range\"\n    end\n  end";
    page = Edited(page, "RadioPanel = AnalogRangePanel\n" + last, "RadioPanel = AnalogRangePanl\n" + last);
    const auto before = QApplication::allWidgets().size();
    ShowCounter counter;
    qApp->installEventFilter(&counter);
    try {
        Build();
        ADD_FAILURE() << "the page was built";
    } catch (const EDefinitionError& e) {
        EXPECT_EQ(e.File(), Path("page.def"));
        EXPECT_EQ(String(e.what()), Path("page.def") + ":" + std::to_string(e.Line()) +
                                        ": RadioPanel: no component named \"AnalogRangePanl\"");
        EXPECT_EQ(e.Line(), int(std::count(page.begin(), page.begin() + long(page.find("AnalogRangePanl")), '\n')) + 1);
    }
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(counter.shown, 0);
    EXPECT_EQ(QApplication::allWidgets().size(), before);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
