#pragma once
// Every test program's check that a test leaves no top-level window shown:
// the next test would meet it (taking the pointer, the activation or the
// first place under the point), and a fault of one test would show in
// another. The window is hidden, so that only the test that left it fails.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

class ShownWindowsCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            ADD_FAILURE() << "the test left a window shown: a " << window->metaObject()->className() << " titled \""
                          << window->windowTitle().toStdString() << "\"";
            window->hide();
        }
    }
};

// Installs the check in the test program; call after InitGoogleTest.
inline void CheckNoWindowIsLeftShown() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShownWindowsCheck);
}
