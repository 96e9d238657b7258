#include "toolkit/application.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "support/widget_test.h"
#include "toolkit/panel.h"

namespace {

TEST(Application, AnErrorEscapingAHandlerIsReportedAndTheProgramGoesOn) {
    std::vector<String> reports;
    Application->MessageBoxHook = [&](const String& text, const String&, unsigned flags) {
        EXPECT_EQ(flags & 0xF0, unsigned(MB_ICONERROR));
        reports.push_back(text);
        return IDOK;
    };
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 200);
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    int clicks = 0;
    panel->OnClick = [&](TObject*) {
        ++clicks;
        throw std::runtime_error("Not enough timers available");
    };
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    // Each report is posted; the second click comes once the first is shown.
    for (std::size_t n = 1; n <= 2; ++n) {
        QTest::mouseClick(panel->ClientWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reports.size() >= n; }, 2000));
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(reports, (std::vector<String>{"Not enough timers available", "Not enough timers available"}));
    Application->MessageBoxHook = nullptr;
}

// Every form used to be moved to its stored (0, 0) before it was mapped, so
// a default-placed window opened in the screen's corner, over the main one.
TEST(FormPlacement, ADefaultPlacedFormIsLeftToTheWindowManagerOnlyAtItsFirstShowing) {
    const std::vector<std::pair<TPosition, bool>> cases = {
        {TPosition::poDefault, true},
        {TPosition::poDefaultPosOnly, true},
        {TPosition::poDesigned, false},
    };
    for (auto [position, placedByPlatform] : cases) {
        SCOPED_TRACE(int(position));
        TForm form(nullptr);
        form.SetPosition(position);
        form.SetBounds(0, 0, 300, 200);
        form.SetClientWidth(280);
        QWidget* frame = form.Widget();
        EXPECT_EQ(frame->testAttribute(Qt::WA_Moved), !placedByPlatform);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        EXPECT_EQ(frame->testAttribute(Qt::WA_Moved), !placedByPlatform);
        EXPECT_EQ(form.Width(), 280);
        EXPECT_EQ(form.Left(), frame->frameGeometry().left());  // the place it was given

        // The user's place is kept from then on.
        frame->move(40, 50);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.Left() == 40 && form.Top() == 50; }, 2000));
        form.Hide();
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        EXPECT_EQ(frame->frameGeometry().topLeft(), QPoint(40, 50));
        EXPECT_EQ(form.Left(), 40);
        EXPECT_EQ(form.Top(), 50);
    }
}

}  // namespace
