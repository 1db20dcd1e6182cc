#pragma once
// Runs work on a worker thread and hands its result to a callback on the main
// thread. Each request gets a new detached thread of its own (no pool, no limit),
// so work may wait on other work. Results wait in one process-wide queue, oldest
// first; the handler's per-frame step starts a drain routine whenever the queue
// holds something, and each drain routine delivers one result per frame, so a
// backlog drains at a rising rate (1, 2, 3... per frame). Callbacks run outside the
// queue's lock, so a callback may wait for or queue other work.
//
// A failure of the work (the callback then gets an empty result) or of the
// callback is written as "ThreadHandler:" + the error with Dev.Log.E; nothing
// reaches the caller of Run. Instance (and so Run) belongs to the main thread;
// results queued while no handler exists are delivered by the next one.
#include <any>
#include <chrono>
#include <functional>
#include <memory>

#include "engine/Routine.h"
#include "framework/SingletonScript.h"
#include "framework/threads/ActionCallback.h"
#include "framework/threads/FuncRunInThread.h"

class QvThreadHandler : public Qv::Cs::SingletonScript<QvThreadHandler> {
    ENG_OBJECT(QvThreadHandler, Qv::Cs::SingletonScript<QvThreadHandler>)

    // The work's result and the callback are queued together, also an empty callback
    // (its delivery is then logged as a failure).
    void Run(std::shared_ptr<RunInThread> runInThread, std::shared_ptr<ThreadCallback> callback);

    // Only the work: nothing comes back.
    template <typename T>
    void Run(std::function<T()> runInThread) {
        Run<T>(std::move(runInThread), std::function<void(T)>{});
    }
    template <typename T>
    void Run(std::function<T()> runInThread, std::function<void(T)> callback) {
        const bool queue = static_cast<bool>(callback);
        std::shared_ptr<ThreadCallback> wrapped;
        if (queue) wrapped = std::make_shared<ActionCallback<T>>(std::move(callback));
        Start(std::make_shared<FuncRunInThread<T>>(std::move(runInThread)), std::move(wrapped), queue);
    }

    void Update() override;

    // Results waiting for the main thread (read without the lock).
    static size_t PendingCount();
    // Blocks until every worker thread has finished or the timeout passes (tests, tools).
    static bool WaitForWorkers(std::chrono::milliseconds timeout);

private:
    void Start(std::shared_ptr<RunInThread> work, std::shared_ptr<ThreadCallback> callback, bool queue);
    static void AddCallback(std::shared_ptr<ThreadCallback> callback, std::any result);
    eng::Routine RunCallbacks();
};
