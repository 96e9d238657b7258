/*
 * Runs posted jobs on one thread, one at a time, in the order they were posted. Post appends to
 * the queue under the mutex and wakes the thread. Run waits on the condition variable, takes the
 * front job and runs it with the mutex released. The only TWorker is a function-local static in
 * background_detail::Post, so it is built on the first post and destroyed at program exit.
 */
#include "toolkit/background_work.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

class TWorker {
public:
    ~TWorker() {
        // At exit: what was given is finished first.
        {
            std::lock_guard lock(FMutex);
            FStopping = true;
        }
        FWake.notify_one();
        if (FThread.joinable()) FThread.join();
    }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(FMutex);
            FJobs.push_back(std::move(job));
            // Started by the first job, so a program that gives none has no thread.
            if (!FThread.joinable()) FThread = std::thread([this] { Run(); });
        }
        FWake.notify_one();
    }

private:
    // Returns only when stopping is set and the queue is empty, so every job posted before
    // destruction still runs.
    void Run() {
        std::unique_lock lock(FMutex);
        for (;;) {
            FWake.wait(lock, [this] { return FStopping || !FJobs.empty(); });
            if (FJobs.empty()) return;
            std::function<void()> job = std::move(FJobs.front());
            FJobs.pop_front();
            // Unlocked while the job runs, so a Post from another thread, or from the job itself,
            // does not wait for the job to end.
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<std::function<void()>> FJobs;
    bool FStopping = false;
    std::thread FThread;
};

}  // namespace

// The static is built on the first call, and its destructor drains the queue at exit.
void background_detail::Post(std::function<void()> job) {
    static TWorker worker;
    worker.Post(std::move(job));
}
