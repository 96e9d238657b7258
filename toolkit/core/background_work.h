#pragma once
// Start-up work done off the GUI thread. Jobs start in the order they were
// given, on at most two workers: a job given while the first is busy runs
// beside it, and one given while both are busy waits for the first free.

#include <functional>
#include <future>
#include <memory>

namespace background_detail {
void Post(std::function<void()> job);  // the job must not throw
}

// The job's result, or what it threw, comes through the future. The job
// owns what it works on: it may outlive the caller's interest in it.
template <class Job>
auto InBackground(Job job) -> std::future<decltype(job())> {
    auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
    auto result = task->get_future();
    background_detail::Post([task] { (*task)(); });
    return result;
}
