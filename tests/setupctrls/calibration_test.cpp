// The calibration passes, driven tick by tick on a small page of groups.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "setupctrls/setup_supporter.h"
#include "support/case_row.h"
#include "support/widget_test.h"
#include "toolkit/components/timer.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/panel.h"
#include "toolkit/forms/application.h"

namespace {

// One captured message box: its text, caption and flags.
struct Box {
    String text, caption;
    unsigned flags;
};

// A supporter reading 4 channels with two calibration groups, each a list, a Start button and a
// panel. The hook records every box and answers with answer.
struct Calibration : ::testing::Test {
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        sup = new TSetupSupporter(form.get());
        sup->Channels = 4;
        for (int g = 0; g < 2; ++g) {
            auto* list = new TMemo(form.get());
            auto* button = new TButton(form.get());
            auto* hide = new TPanel(form.get());
            for (TWinControl* c : std::initializer_list<TWinControl*>{list, button, hide}) c->SetParent(form.get());
            button->SetCaption("Start");
            lists.push_back(list);
            buttons.push_back(button);
            hides.push_back(hide);
            sup->AddCalibGroup(list, button, hide);
        }
        sup->OnStartButtonClick = [this](TObject*) { ++startClicks; };
        // Counts passes and checks that the supporter is the sender.
        sup->SetOnBeginCalib([this](TObject* s) {
            EXPECT_EQ(s, sup);
            ++passes;
        });
        Application->MessageBoxHook = [this](const String& text, const String& caption, unsigned flags) {
            boxes.push_back({text, caption, flags});
            return answer;
        };
    }
    // Rows also call this between runs, so it must clear every record and counter.
    void TearDown() override {
        Application->MessageBoxHook = nullptr;
        form.reset();
        lists.clear();
        buttons.clear();
        hides.clear();
        boxes.clear();
        queried.clear();
        passes = startClicks = 0;
    }
    // Readings: the channels listed read well, the others bad.
    void Readings(std::vector<int> good) {
        // The handler records each channel asked. It clears allBad only for a listed channel and
        // never sets it.
        sup->OnGetCalibString = [this, good](TObject*, std::uint8_t channel, bool& allBad) -> String {
            queried.push_back(channel);
            for (int g : good)
                if (g == channel) {
                    allBad = false;
                    return "OK";
                }
            return "bad";
        };
    }

    std::unique_ptr<TForm> form;
    TSetupSupporter* sup = nullptr;
    std::vector<TMemo*> lists;
    std::vector<TButton*> buttons;
    std::vector<TPanel*> hides;
    std::vector<Box> boxes;
    std::vector<int> queried;
    int answer = IDCANCEL;
    int passes = 0;
    int startClicks = 0;
};

TEST_F(Calibration, APassPerTickWritesEveryGroupsChannelLines) {
    Readings({1, 3});
    sup->StartCalibration();
    EXPECT_TRUE(sup->Calibrating());
    EXPECT_TRUE(sup->Timer().Active());
    EXPECT_EQ(sup->Timer().Interval(), 100);
    EXPECT_EQ(buttons[0]->Caption(), "Stop");
    // Starting fills each list with one line per channel, each with an empty reading.
    EXPECT_EQ(lists[1]->Lines()[2], "Channel 2\t");

    sup->Timer().Tick();
    sup->Timer().Tick();
    EXPECT_EQ(passes, 2);
    // Two passes each ask channels 0 to 3 in order.
    EXPECT_EQ(queried, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
    for (TMemo* list : lists)
        EXPECT_EQ(list->Lines(), (TStrings{"Channel 0\tbad", "Channel 1\tOK", "Channel 2\tbad", "Channel 3\tOK"}));
    for (TPanel* hide : hides) EXPECT_FALSE(hide->Visible());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(sup->Calibrating());

    // Any group's button stops the calibration, and every group's caption returns to Start.
    buttons[1]->Click();  // Stop
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_FALSE(sup->Timer().Active());
    EXPECT_EQ(buttons[0]->Caption(), "Start");
}

// Any good channel makes the pass not all bad: a bad channel read after it
// must not set the flag again.
TEST_F(Calibration, OneGoodChannelAnywhereMakesThePassNotAllBad) {
    // A good channel in each position, and one set with two, must each keep the pass from the
    // failure box.
    const std::vector<int> goodSets[] = {{0}, {1}, {2}, {3}, {0, 2}};
    for (const std::vector<int>& good : goodSets) {
        SCOPED_TRACE(::testing::PrintToString(good));
        // A fresh supporter for each set.
        TearDown();
        SetUp();
        Readings(good);
        sup->StartCalibration();
        sup->Timer().Tick();
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(sup->Calibrating());
        EXPECT_TRUE(sup->Timer().Active());
        EXPECT_EQ(queried, (std::vector<int>{0, 1, 2, 3}));
    }
}

// Assigning the pass handler while the passes run starts the period afresh:
// assignments closer together than one period hold every tick off.
TEST_F(Calibration, AssigningOnBeginCalibRestartsThePeriod) {
    Readings({0});
    int begun = 0;
    const auto count = [&](TObject*) { ++begun; };
    sup->StartCalibration();
    bool measured = false;
    // A loaded machine may stall between two assignments for longer than a
    // period; such a round proves nothing and is run again.
    for (int round = 0; round < 5 && !measured; ++round) {
        begun = 0;
        sup->SetOnBeginCalib(count);
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, longestGap = 0;
        // Reassigns about every 20 ms for 400 ms, well within the 100 ms period.
        while (clock.elapsed() < 400) {
            QTest::qWait(20);
            longestGap = std::max(longestGap, clock.elapsed() - last);
            sup->SetOnBeginCalib(count);
            last = clock.elapsed();
        }
        // A gap of 80 ms or more comes too close to a period for a tick's absence to prove
        // anything.
        if (longestGap >= 80) continue;
        measured = true;
        EXPECT_EQ(begun, 0) << "a tick came although every assignment was " << longestGap << " ms or less apart";
    }
    if (!measured) GTEST_SKIP() << "the machine was too busy to keep assignments within a period";
    EXPECT_TRUE(sup->Timer().Active());
    EXPECT_EQ(sup->Timer().Interval(), 100);
    // Left alone, the passes come again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return begun >= 2; }, 2000));
}

// Every channel reads bad in these rows. Answer and ChangeButtons decide what follows the box.
TEST_F(Calibration, AllBadAsksRetryOrCancel) {
    struct Case {
        const char* what;
        int answer;
        bool changeButtons;
        int channels;
        bool calibratingAfter;
        const char* captionAfter;
    };
    const Case cases[] = {
        {"retry resumes", IDRETRY, true, 4, true, "Stop"},
        {"cancel restores the buttons", IDCANCEL, true, 4, false, "Start"},
        {"cancel without ChangeButtons leaves them", IDCANCEL, false, 4, false, "Stop"},
        {"no channels reads all bad", IDCANCEL, true, 0, false, "Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRow([&] {
            TearDown();
            SetUp();
            Readings({});
            answer = c.answer;
            sup->Channels = std::uint8_t(c.channels);
            sup->StartCalibration();
            // ChangeButtons is set after starting, so it governs only what cancelling does to the
            // captions.
            sup->ChangeButtons = c.changeButtons;
            sup->Timer().Tick();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Total A/D failure. The card may not be installed, or it may be installed at a "
                                     "different base address.");
            EXPECT_EQ(boxes[0].caption, "Total A/D failure");
            EXPECT_EQ(boxes[0].flags, 0x50135u);
            EXPECT_EQ(sup->Calibrating(), c.calibratingAfter);
            EXPECT_EQ(sup->Timer().Active(), c.calibratingAfter);
            EXPECT_EQ(buttons[0]->Caption(), c.captionAfter);
            // With no channels, nothing is asked and the pass still counts as all bad.
            EXPECT_EQ(int(queried.size()), c.channels);
        });
    }
    // After the last row the buttons are restored, and clicking one reaches the page's start
    // handler once.
    buttons[0]->Click();  // restored: the page's start handler
    EXPECT_EQ(startClicks, 1);
}

// Without OnGetCalibString the first tick still counts a pass, then shows a box and ends the
// calibration with the captions back to Start.
TEST_F(Calibration, WithoutAReadingHandlerTheCalibrationEnds) {
    sup->StartCalibration();
    sup->Timer().Tick();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error: calibration begun, but OnGetCalibString isn't assigned.");
    EXPECT_EQ(boxes[0].caption, "OnGetCalibString Not Assigned");
    EXPECT_EQ(boxes[0].flags, 0x50030u);
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_EQ(buttons[1]->Caption(), "Start");
}

// A supporter with no groups still asks every channel and reports the all-bad pass.
TEST_F(Calibration, WithoutGroupsThePassStillAsks) {
    TSetupSupporter lone(form.get());
    lone.Channels = 2;
    int asked = 0;
    lone.OnGetCalibString = [&](TObject*, std::uint8_t, bool&) -> String {
        ++asked;
        return "bad";
    };
    lone.StartCalibration();
    lone.Timer().Tick();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(boxes.size(), 1u);
}

// An exception from the reading handler is shown as its message, and calibration and timer go on.
TEST_F(Calibration, AnErrorInATickIsReportedAndTheTimerGoesOn) {
    sup->OnGetCalibString = [](TObject*, std::uint8_t, bool&) -> String { throw std::runtime_error("A/D busy"); };
    sup->StartCalibration();
    sup->Timer().Tick();
    // The report waits until the current event is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.empty(); }, 2000));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "A/D busy");
    EXPECT_TRUE(sup->Calibrating());
    EXPECT_TRUE(sup->Timer().Active());
}

}  // namespace
