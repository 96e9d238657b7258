/*
 * Tests of component ownership. An owner deletes what it owns when it is destroyed, newest first,
 * and deleting an owned component takes it out of its owner's list. Names must be unique within
 * one owner, and UniqueName gives the first free numbered name.
 */
#include "toolkit/components/component.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records its destruction in a shared log.
class TLogged : public TComponent {
public:
    // The log is held by reference, so it must outlive every component that writes to it.
    TLogged(TComponent* owner, std::vector<String>& log, String name) : TComponent(owner), FLog(log) {
        SetName(std::move(name));
    }
    // This body runs before the base destructor frees what this component owns, so an owner's name
    // is logged before its children's.
    ~TLogged() override { FLog.push_back(Name()); }

private:
    std::vector<String>& FLog;
};

TEST(Component, OwnerDestroysWhatItOwnsNewestFirst) {
    std::vector<String> log;
    {
        TComponent owner(nullptr);
        new TLogged(&owner, log, "A");
        auto* b = new TLogged(&owner, log, "B");
        new TLogged(b, log, "B1");
        new TLogged(&owner, log, "C");
        // B1 is owned by B, so the owner counts only A, B and C.
        EXPECT_EQ(owner.ComponentCount(), 3);
    }
    // Each entry is written as its destruction begins: B before what B owns.
    EXPECT_EQ(log, (std::vector<String>{"C", "B", "B1", "A"}));
}

TEST(Component, DestroyingAnOwnedComponentTakesItOffTheList) {
    std::vector<String> log;
    TComponent owner(nullptr);
    auto* a = new TLogged(&owner, log, "A");
    new TLogged(&owner, log, "B");
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0)->Name(), "B");
    EXPECT_EQ(owner.FindComponent("A"), nullptr);
}

TEST(Component, NamesAreUniqueWithinAnOwner) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    a->SetName("Settings1");
    auto* b = new TComponent(&owner);
    EXPECT_THROW(b->SetName("Settings1"), std::invalid_argument);
    // Settings1 is taken, so the first free number is 2, while a base with no taken name starts at
    // 1. Taking Settings3 leaves 2 still free.
    EXPECT_EQ(owner.UniqueName("Settings"), "Settings2");
    EXPECT_EQ(owner.UniqueName("Options"), "Options1");
    b->SetName("Settings3");
    EXPECT_EQ(owner.UniqueName("Settings"), "Settings2");
    EXPECT_EQ(owner.FindComponent("Settings3"), b);
}

}  // namespace
