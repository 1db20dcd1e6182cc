#pragma once
// A small fixed set of worker threads fed from one job queue: the main-thread
// handoff's workers. Threads start with the first job and are joined when the
// pool goes (jobs not yet begun are dropped then).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Qv::Threads {

class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Submit(std::function<void()> job);
    // Jobs queued or running.
    size_t busy() const { return busy_.load(); }
    // Blocks until no job is queued or running, or the timeout passes; true when idle.
    bool WaitIdle(std::chrono::milliseconds timeout);
    unsigned threadCount() const { return threadCount_; }

private:
    void Loop();

    unsigned threadCount_;
    std::vector<std::thread> threads_;
    std::deque<std::function<void()>> jobs_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::atomic<size_t> busy_{0};
    bool stopping_ = false;
};

}  // namespace Qv::Threads
