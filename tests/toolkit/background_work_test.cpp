#include "toolkit/background_work.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

// One worker, jobs in the order given: a later job finds an earlier one's
// work done (the font set-up is given before the pictures it may not delay).
TEST(InBackground, RunsJobsOneAtATimeInOrderAndHandsBackResults) {
    std::vector<int> order;  // touched by the worker only, until the last result is in
    std::vector<std::future<int>> results;
    for (int i = 0; i < 20; ++i)
        results.push_back(InBackground([i, &order] {
            order.push_back(i);
            return int(order.size());
        }));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(results[std::size_t(i)].get(), i + 1);
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i) expected[std::size_t(i)] = i;
    EXPECT_EQ(order, expected);
}

TEST(InBackground, AJobsFailureReachesTheCallerAndTheWorkerGoesOn) {
    auto failing = InBackground([]() -> std::string { throw std::runtime_error("broken scan"); });
    auto next = InBackground([] { return std::string("next"); });
    EXPECT_THROW(
        try { failing.get(); } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "broken scan");
            throw;
        },
        std::runtime_error);
    EXPECT_EQ(next.get(), "next");
}
