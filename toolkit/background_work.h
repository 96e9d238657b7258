#pragma once
// Start-up work done off the GUI thread. One worker runs the jobs one at a
// time, in the order they were given: with one worker rather than one a job,
// the GUI thread keeps a core to itself on a two-core machine.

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
