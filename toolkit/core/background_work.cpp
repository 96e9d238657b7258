#include "toolkit/core/background_work.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Jobs start in the order they were given, each on the first worker free. A
// second worker starts only when a job comes while the first is busy: the
// photo then decodes while the font configuration loads, instead of after
// it, and the GUI thread, which needs both, waits less for either.
class TWorkers {
public:
    static constexpr std::size_t MaxWorkers = 2;

    ~TWorkers() {
        // At exit: what was given is finished first.
        {
            std::lock_guard lock(FMutex);
            FStopping = true;
        }
        FWake.notify_all();
        for (std::thread& t : FThreads) t.join();
    }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(FMutex);
            FJobs.push_back(std::move(job));
            // Started on demand, so a program that gives no job has no thread.
            if (FIdle == 0 && FThreads.size() < MaxWorkers) FThreads.emplace_back([this] { Run(); });
        }
        FWake.notify_one();
    }

private:
    void Run() {
        std::unique_lock lock(FMutex);
        for (;;) {
            ++FIdle;
            FWake.wait(lock, [this] { return FStopping || !FJobs.empty(); });
            --FIdle;
            if (FJobs.empty()) return;
            std::function<void()> job = std::move(FJobs.front());
            FJobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<std::function<void()>> FJobs;
    std::size_t FIdle = 0;  // workers waiting for a job
    bool FStopping = false;
    std::vector<std::thread> FThreads;
};

}  // namespace

void background_detail::Post(std::function<void()> job) {
    static TWorkers workers;
    workers.Post(std::move(job));
}
