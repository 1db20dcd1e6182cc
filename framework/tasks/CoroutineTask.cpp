/*
 * Steps a routine by hand from a wrapper that runs on the message handler. Start numbers the run
 * and gives that number to the wrapper; Stop only sets flags, so the wrapper notices on its next
 * resume and raises Finished then. The wrapper holds the task by shared pointer, which keeps a
 * running task alive.
 */
#include "framework/tasks/CoroutineTask.h"

#include "framework/tasks/Handler.h"
#include "framework/tasks/WaitRelay.h"

std::shared_ptr<CoroutineTask> CoroutineTask::New(eng::Routine routine, bool autoStart) {
    std::shared_ptr<CoroutineTask> task(new CoroutineTask(std::move(routine)));
    if (autoStart) task->Start();
    return task;
}

void CoroutineTask::Start() {
    if (running) return;
    running = true;
    stopped = false;  // manual tells how this run ended
    ++run_;
    Handler::Instance()->StartRoutine(CoroutineWrapper(shared_from_this(), run_));
}

void CoroutineTask::Stop() {
    running = false;
    stopped = true;
}

eng::Routine CoroutineTask::CoroutineWrapper(std::shared_ptr<CoroutineTask> self, uint64_t run) {
    // This frame lets the caller subscribe to Finished or call Hold after an automatic start.
    co_yield eng::NextFrame{};
    std::shared_ptr<eng::Routine> routine = self->coroutine;
    while (self->running && self->run_ == run) {
        if (self->paused) {
            co_yield eng::NextFrame{};
            continue;
        }
        bool more = false;
        try {
            more = routine && routine->MoveNext();
        } catch (...) {
            self->running = false;  // the routine is dead; the engine reports why
            throw;
        }
        if (!more) {
            self->running = false;
            break;
        }
        co_yield Qv::Tasks::WaitRelay::Pass(routine->Current());
    }
    // Start, Stop, Start makes wrappers 1 and 2; wrapper 1 finds run_ at 2 and must not raise,
    // since stopped was reset for run 2.
    if (self->run_ != run) co_return;  // a newer wrapper drives the task now
    if (self->Finished.HasSubscribers()) self->Finished.Raise(self->stopped);
}
