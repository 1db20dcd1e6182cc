#include "framework/threads/QvThreadHandler.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "framework/Dev.h"
#include "framework/threads/WorkerPool.h"

ENG_REGISTER(QvThreadHandler) {}

namespace {

// The queue, its lock, its count and the workers, made together on first use; the
// workers go first at exit, so no job outlives the queue it writes to.
struct Handoff {
    std::mutex lock;
    std::atomic<size_t> pending{0};
    std::deque<std::pair<std::shared_ptr<ThreadCallback>, std::any>> callbackResults;
    Qv::Threads::WorkerPool pool{std::clamp(std::thread::hardware_concurrency(), 2u, 4u)};
    // Members go in reverse order: the pool, declared last, is joined first.
};

Handoff& handoff() {
    static Handoff h;
    return h;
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
    handoff().pool.Submit([work = std::move(work), callback = std::move(callback), queue] {
        std::any result;
        try {
            if (!work) throw std::invalid_argument("no work to run");
            result = work->Run();
        } catch (...) {
            Dev::Log::E("ThreadHandler:" + ErrorText(std::current_exception()));
            result.reset();
        }
        if (!queue) return;
        try {
            AddCallback(callback, std::move(result));
        } catch (...) {
            Dev::Log::E("ThreadHandler:" + ErrorText(std::current_exception()));
        }
    });
}

void QvThreadHandler::AddCallback(std::shared_ptr<ThreadCallback> callback, std::any result) {
    Handoff& h = handoff();
    std::lock_guard guard(h.lock);
    h.callbackResults.emplace_back(std::move(callback), std::move(result));
    ++h.pending;
}

size_t QvThreadHandler::PendingCount() { return handoff().pending.load(); }

bool QvThreadHandler::WaitForWorkers(std::chrono::milliseconds timeout) { return handoff().pool.WaitIdle(timeout); }

void QvThreadHandler::Update() {
    if (PendingCount() > 0) StartRoutine(RunCallbacks());
}

eng::Routine QvThreadHandler::RunCallbacks() {
    Handoff& h = handoff();
    for (;;) {
        if (h.pending.load() == 0) co_return;
        std::optional<std::pair<std::shared_ptr<ThreadCallback>, std::any>> entry;
        {
            std::lock_guard guard(h.lock);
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
        co_yield eng::NextFrame{};
    }
}
