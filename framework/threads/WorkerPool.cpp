/*
 * Takes jobs in submission order on threads made as load calls for them. Submit queues under the
 * mutex and wakes a thread, Loop runs the job unlocked, and busy_ counts a job from queueing to
 * completion, which is what WaitIdle waits on.
 */
#include "framework/threads/WorkerPool.h"

#include <algorithm>

namespace Qv::Threads {

WorkerPool::WorkerPool(unsigned threads) : threadCount_(std::max(threads, 1u)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        busy_ -= jobs_.size();
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // With 2 threads and busy_ at 1 the job is left to an existing thread; at 2 a third is
        // made, if threadCount_ allows.
        if (threads_.size() < threadCount_ && busy_.load() >= threads_.size())
            threads_.emplace_back([this] { Loop(); });
        ++busy_;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool WorkerPool::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return busy_.load() == 0; });
}

void WorkerPool::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();  // jobs catch their own errors
        {
            std::lock_guard lock(mutex_);
            // Changed under the mutex so that WaitIdle cannot miss the wake-up between testing
            // busy_ and going to sleep.
            --busy_;
        }
        idle_.notify_all();
    }
}

}  // namespace Qv::Threads
