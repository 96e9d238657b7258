// A board's setup as a document, on a page of two controls built in code
// and no window: a radio group whose choice puts a jumper's cap, and the
// jumper whose cap moves the choice, as a page's handlers do.

#include "app/setup_document.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>

#include "setupctrls/three_jumper.h"
#include "toolkit/controls/radio_group.h"

namespace {

using enum TJumperState;

struct SetupDocument : ::testing::Test {
    SetupDocument() {
        group->OnClick = [this](TObject*) {
            ++handled;
            jumper->SetJumperState(group->ItemIndex() == 1 ? jsRight : jsLeft);
            settingSeen = settingSeen || document.Setting();
        };
        jumper->OnClick = [this](TObject*) { group->SetItemIndex(jumper->JumperState() == jsRight ? 1 : 0); };
        document.OnChange = [this] { ++changes; };
    }
    // The controls as the page defines them, before the document takes
    // what they show as its factory setup.
    TRadioGroup* NewGroup() {
        auto* g = new TRadioGroup(&page);
        g->SetName("Span");
        g->SetItems({"Low", "High"});
        g->SetItemIndex(0);
        return g;
    }
    TThreeJumper* NewJumper() {
        auto* j = new TThreeJumper(&page);
        j->SetName("SpanJumper");
        j->SetAllowOpen(false);
        j->SetJumperState(jsLeft);
        return j;
    }
    String Path(const char* name) const { return folder.filePath(name).toStdString(); }

    TComponent page{nullptr};
    TRadioGroup* group = NewGroup();
    TThreeJumper* jumper = NewJumper();
    TSetupDocument document{page, "  Bench board "};
    QTemporaryDir folder;
    int changes = 0, handled = 0;
    bool settingSeen = false;
};

TEST_F(SetupDocument, OpensSavesAndGoesBackToTheFactorySetupAsOneChangeEach) {
    EXPECT_EQ(document.Factory().Board, "Bench board");
    EXPECT_EQ(document.FileName(), "");
    EXPECT_FALSE(document.Modified());  // no file in use: nothing to lose

    group->SetItemIndex(1);
    EXPECT_EQ(jumper->JumperState(), jsRight);
    const String path = Path("bench.zksetup");
    document.Save(path);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(document.FileName(), path);
    EXPECT_FALSE(document.Modified());
    // Saved at: the file's own time, as an opened file's is.
    EXPECT_EQ(document.SavedAt(), QFileInfo(QString::fromStdString(path)).lastModified().toSecsSinceEpoch());

    document.ToFactory();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(jumper->JumperState(), jsLeft);
    EXPECT_TRUE(document.Modified());
    EXPECT_TRUE(settingSeen);  // the handlers ran while the document set the page

    handled = 0;
    document.Open(path);
    EXPECT_EQ(changes, 3);
    EXPECT_GT(handled, 0);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(jumper->JumperState(), jsRight);
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(document.Setting());
}

TEST_F(SetupDocument, AFileItCannotUseChangesNothing) {
    const String good = Path("good.zksetup");
    document.Save(good);
    const int before = changes;
    std::ofstream(Path("bad.zksetup")) << "format = zk-wave-410-setup 1\nboard = Bench board\n"
                                          "option Span = High\njumper SpanJumper = left\n";
    try {
        document.Open(Path("bad.zksetup"));
        ADD_FAILURE() << "opened";
    } catch (const ESetupError& e) {
        EXPECT_EQ(e.Message(), "jumper SpanJumper = left contradicts option Span = \"High\" (line 3)");
    }
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(jumper->JumperState(), jsLeft);
    EXPECT_EQ(document.FileName(), good);
    EXPECT_EQ(changes, before);
    EXPECT_FALSE(document.Setting());
}

}  // namespace
