/*
 * Moves work off the main thread and brings results back through a shared queue. Start counts and
 * launches a worker, which runs the work, queues the result with its callback and then counts
 * itself out. Update starts RunCallbacks while results wait, and that routine makes the calls. Two
 * locks split the state: one guards the queue, the other the worker count.
 */
#include "framework/threads/QvThreadHandler.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "framework/Dev.h"

ENG_REGISTER(QvThreadHandler) {}

namespace {

// The queue, its lock and count, and the count of running workers. Made once and
// never destroyed: workers are not joined, and one still running at exit must not
// write to a queue that is gone.
struct Handoff {
    std::mutex lock;
    std::atomic<size_t> pending{0};
    std::deque<std::pair<std::shared_ptr<ThreadCallback>, std::any>> callbackResults;
    std::mutex workersLock;
    std::condition_variable workersDone;
    size_t workers = 0;
};

Handoff& handoff() {
    static Handoff* h = new Handoff;
    return *h;
}

std::string ErrorText(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

void QvThreadHandler::Run(std::shared_ptr<RunInThread> runInThread, std::shared_ptr<ThreadCallback> callback) {
    Start(std::move(runInThread), std::move(callback), true);
}

void QvThreadHandler::Start(std::shared_ptr<RunInThread> work, std::shared_ptr<ThreadCallback> callback, bool queue) {
    Handoff& h = handoff();
    {
        std::lock_guard guard(h.workersLock);
        // Counted before the thread exists, so a WaitForWorkers called right after Run cannot see
        // zero and return early.
        ++h.workers;
    }
    // One new thread per request, owned by nobody: work that waits on other work
    // never waits for a free worker.
    std::thread([work = std::move(work), callback = std::move(callback), queue, &h] {
        std::any result;
        try {
            if (!work) throw std::invalid_argument("no work to run");
            result = work->Run();
        } catch (...) {
            Dev::Log::E("ThreadHandler:" + ErrorText(std::current_exception()));
            result.reset();
        }
        // For work started without a callback the result is dropped here, though a failure has
        // already been logged above.
        if (queue) {
            try {
                AddCallback(callback, std::move(result));
            } catch (...) {
                Dev::Log::E("ThreadHandler:" + ErrorText(std::current_exception()));
            }
        }
        {
            std::lock_guard guard(h.workersLock);
            // Lowered only after AddCallback, so once WaitForWorkers returns true the results of
            // the finished workers are already in the queue.
            --h.workers;
        }
        h.workersDone.notify_all();
    }).detach();
}

void QvThreadHandler::AddCallback(std::shared_ptr<ThreadCallback> callback, std::any result) {
    Handoff& h = handoff();
    std::lock_guard guard(h.lock);
    h.callbackResults.emplace_back(std::move(callback), std::move(result));
    ++h.pending;
}

size_t QvThreadHandler::PendingCount() {
    return handoff().pending.load();
}

bool QvThreadHandler::WaitForWorkers(std::chrono::milliseconds timeout) {
    Handoff& h = handoff();
    std::unique_lock guard(h.workersLock);
    return h.workersDone.wait_for(guard, timeout, [&h] { return h.workers == 0; });
}

void QvThreadHandler::Update() {
    // Starts another drain routine each frame while results wait: six results go out as 1, 2 and 3
    // over three frames, after which the three routines find the queue empty and end.
    if (PendingCount() > 0) StartRoutine(RunCallbacks());
}

eng::Routine QvThreadHandler::RunCallbacks() {
    Handoff& h = handoff();
    for (;;) {
        if (h.pending.load() == 0) co_return;
        std::optional<std::pair<std::shared_ptr<ThreadCallback>, std::any>> entry;
        {
            std::lock_guard guard(h.lock);
            // Tested again under the lock, because the count above was read without it.
            if (!h.callbackResults.empty()) {
                entry = std::move(h.callbackResults.front());
                h.callbackResults.pop_front();
                --h.pending;
            }
        }
        if (!entry) co_return;
        try {
            if (!entry->first) throw std::logic_error("no callback for this result");
            entry->first->Callback(std::move(entry->second));
        } catch (...) {
            Dev::Log::E("ThreadHandler:" + ErrorText(std::current_exception()));
        }
        // Reached after a failed callback too, so one error does not stop the drain.
        co_yield eng::NextFrame{};
    }
}
