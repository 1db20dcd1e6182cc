#pragma once
// A routine that can be paused, resumed and stopped, run by a wrapper routine on
// the message handler. The wrapper waits one frame, then advances the routine one
// step at a time, handing each of its waits on unchanged; Finished is raised once
// when the wrapper ends, with manual true when it ended through Stop.
//
// Starting the task again gives it a new wrapper; a wrapper left over from before
// (a task stopped and restarted in the same frame) ends quietly at its next step,
// so one wrapper drives the routine and Finished is raised once per run. Start
// after the end goes on with the same routine from where it stood.
#include <cstdint>
#include <memory>

#include "engine/Routine.h"
#include "framework/events/Callbacks.h"

class CoroutineTask : public std::enable_shared_from_this<CoroutineTask> {
public:
    using FinishedHandler = Qv::Events::Callbacks<bool>;

    static std::shared_ptr<CoroutineTask> New(eng::Routine routine, bool autoStart);

    FinishedHandler Finished;

    void Start();
    void Stop();
    void Pause() { paused = true; }
    void Unpause() { paused = false; }
    bool Running() const { return running; }
    bool Paused() const { return paused; }

    // Keeps owner alive as long as the task (the object whose routine it runs).
    void Hold(std::shared_ptr<void> owner) { owner_ = std::move(owner); }

private:
    explicit CoroutineTask(eng::Routine routine) : coroutine(std::make_shared<eng::Routine>(std::move(routine))) {}
    static eng::Routine CoroutineWrapper(std::shared_ptr<CoroutineTask> self, uint64_t run);

    std::shared_ptr<eng::Routine> coroutine;
    bool running = false;
    bool paused = false;
    bool stopped = false;
    uint64_t run_ = 0;  // which wrapper is the task's own
    std::shared_ptr<void> owner_;
};
