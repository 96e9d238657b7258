#pragma once
// A fresh main window built from the program's own definition, torn down
// after each test, with the application's slots left empty.

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/main_form.h"
#include "support/widget_test.h"
#include "toolkit/forms/application.h"

struct RealPage : ::testing::Test {
    void SetUp() override {
        ParkCursor();
        Application->CreateForm(MainForm, MainFormDefinition);
    }
    void TearDown() override {
        delete MainForm;
        MainForm = nullptr;
        Application->OnIdle = nullptr;
        Application->MessageBoxHook = nullptr;
        ParkCursor();
    }
    // Shown, painted, and past the first idle moment.
    static void ShowPage() {
        MainForm->Show();
        Settle();
    }
};

// A component of the page by its name in the definition, of the class the
// test expects; fails loudly when the page has no such component.
template <class T>
T& Page(const String& name) {
    auto* found = MainForm ? dynamic_cast<T*>(MainForm->FindComponent(name)) : nullptr;
    if (!found) throw std::logic_error("the page has no component " + name + " of the expected class");
    return *found;
}
