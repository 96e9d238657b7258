/*
 * Checks InBackground, which takes a callable and returns a std::future for its result. A second
 * job finishes while the first is still blocked. Forty jobs each return their own index, with at
 * most two running at once. A job's exception comes out of get(), and the jobs after it still
 * complete.
 */
#include "toolkit/core/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A job given while another is busy runs beside it (the photo decodes while
// the font configuration loads), and never more than two run at once.
TEST(InBackground, AJobGivenWhileAnotherIsBusyRunsBesideIt) {
    // The slow job blocks on this shared future until the test sets the promise, so it is surely
    // busy when the quick job is given.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto slow = InBackground([released] {
        released.wait();
        return 1;
    });
    auto quick = InBackground([] { return 2; });
    ASSERT_EQ(quick.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "waited for the busy job";
    EXPECT_EQ(quick.get(), 2);
    // A zero wait only polls: slow must still be pending, which shows quick did not wait behind
    // it.
    EXPECT_EQ(slow.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    release.set_value();
    EXPECT_EQ(slow.get(), 1);
}

TEST(InBackground, EveryJobRunsOnceAndNoMoreThanTwoAtATime) {
    std::atomic<int> running{0}, most{0};
    std::vector<std::future<int>> results;
    for (int i = 0; i < 40; ++i)
        results.push_back(InBackground([i, &running, &most] {
            const int now = ++running;
            // Raises most to the current count without a lock; a failed compare_exchange_weak
            // reloads seen, and the loop ends once most is at least now.
            for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            --running;
            return i;
        }));
    for (int i = 0; i < 40; ++i) EXPECT_EQ(results[std::size_t(i)].get(), i);
    EXPECT_GE(most.load(), 1);
    EXPECT_LE(most.load(), 2);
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
