#pragma once
// Keeps the running routines of all components and resumes each when its wait is
// over. Engine::Tick calls the three steps at their places in the frame.
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {

class Component;

class RoutineScheduler {
public:
    enum class Phase { Fixed, Frame, EndOfFrame };

    // Runs the routine at once up to its first yield.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAll(const Component* owner);
    bool Running(RoutineHandle h) const;
    size_t count() const { return entries_.size(); }

    void Step(Phase phase);
    // Drops routines of destroyed or deactivated owners.
    void Sweep();
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        uint64_t id = 0;
        Ref<Component> owner;
        std::vector<std::shared_ptr<Routine>> stack;  // innermost last
        Yield wait;
        double resumeAt = 0;    // for timed waits
        uint64_t yieldFrame = 0;
        bool finished = false;
    };
    bool Ready(const Entry& e, Phase phase) const;
    void Advance(Entry& e);
    void BeginWait(Entry& e);
    bool OwnerGone(const Entry& e) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace eng
