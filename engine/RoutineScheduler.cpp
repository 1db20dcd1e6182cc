/*
 * Runs coroutines as entries, each holding a stack of nested routines and the wait that the
 * innermost one yielded. Start runs a new entry at once; later, Step resumes those whose wait is
 * over in the given phase and whose owner is still there and active. Advance drives the stack
 * until a routine yields a real wait, which BeginWait records, or until the stack is empty.
 * Stopping only marks an entry as finished; Sweep erases the marked ones at the end of a step.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->stack.push_back(std::make_shared<Routine>(std::move(routine)));
    Entry* raw = e.get();
    entries_.push_back(std::move(e));
    // Taken before the run: the caller gets a handle even if the routine ends inside Advance, and
    // Running then answers false for it.
    RoutineHandle h{raw->id};
    // Entries are heap nodes: a routine starting others while it runs is safe.
    Advance(*raw);
    return h;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    // Only marks the entry, since a routine may stop itself or another while Step and Advance are
    // still using the list.
    for (auto& e : entries_)
        if (e->id == h.id) e->finished = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner.get() == owner) e->finished = true;
}

bool RoutineScheduler::Running(RoutineHandle h) const {
    for (auto& e : entries_)
        if (e->id == h.id) return !e->finished;
    // An id not in the list counts as ended, so a wait on a routine already swept, or on the empty
    // handle 0, is over.
    return false;
}

bool RoutineScheduler::OwnerGone(const Entry& e) const {
    Component* c = e.owner.get();
    return !c || c->destroyPending() || !c->gameObject() || !c->gameObject()->activeInHierarchy();
}

bool RoutineScheduler::Ready(const Entry& e, Phase phase) const {
    return std::visit(
        [&](const auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, WaitFixedStep>) {
                return phase == Phase::Fixed;
            } else if constexpr (std::is_same_v<W, WaitEndOfFrame>) {
                return phase == Phase::EndOfFrame;
            } else {
                if (phase != Phase::Frame) return false;
                if constexpr (std::is_same_v<W, NextFrame>) {
                    // Strictly later: a routine that yields in frame 10 is not ready until the
                    // count reads 11.
                    return Time::frameCount() > e.yieldFrame;
                } else if constexpr (std::is_same_v<W, WaitSeconds>) {
                    return Time::timeAsDouble() >= e.resumeAt;
                } else if constexpr (std::is_same_v<W, WaitRealSeconds>) {
                    return Time::realtimeAsDouble() >= e.resumeAt;
                } else if constexpr (std::is_same_v<W, WaitUntil>) {
                    return !w.done || w.done();
                } else if constexpr (std::is_same_v<W, std::shared_ptr<AsyncOperation>>) {
                    return !w || w->isDone();
                } else if constexpr (std::is_same_v<W, RoutineHandle>) {
                    return !Running(w);
                } else {
                    return true;  // nested routines are pushed in Advance
                }
            }
        },
        e.wait);
}

void RoutineScheduler::BeginWait(Entry& e) {
    // The due time is fixed when the wait begins: two seconds yielded at 10.0 give a resumeAt of
    // 12.0.
    e.wait = e.stack.back()->Current();
    e.yieldFrame = Time::frameCount();
    if (auto* s = std::get_if<WaitSeconds>(&e.wait)) e.resumeAt = Time::timeAsDouble() + s->seconds;
    if (auto* r = std::get_if<WaitRealSeconds>(&e.wait)) e.resumeAt = Time::realtimeAsDouble() + r->seconds;
}

void RoutineScheduler::Advance(Entry& e) {
    while (!e.finished && !e.stack.empty()) {
        std::shared_ptr<Routine> top = e.stack.back();
        bool more = false;
        try {
            more = top->MoveNext();
        } catch (const std::exception& ex) {
            Log::error("engine", (e.owner ? e.owner->type().name : std::string("?")) + " routine: " + ex.what());
            // An error in a nested routine ends the whole entry; the routines waiting on it are
            // not resumed.
            e.finished = true;
            return;
        } catch (...) {
            Log::error("engine", (e.owner ? e.owner->type().name : std::string("?")) + " routine: unknown exception");
            e.finished = true;
            return;
        }
        if (!more) {
            e.stack.pop_back();
            continue;  // the routine that waited on it goes on at once
        }
        // A yielded routine is no wait: it goes on the stack and the loop runs it in the same
        // call.
        if (auto* nested = std::get_if<std::shared_ptr<Routine>>(&top->Current())) {
            e.stack.push_back(*nested);
            continue;
        }
        BeginWait(e);
        return;
    }
    e.finished = true;
}

void RoutineScheduler::Step(Phase phase) {
    // Routines started during this step wait for the next one: walk the ones present now.
    size_t n = entries_.size();
    // Walked by index, because a resumed routine may add entries and make the vector reallocate.
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->finished) continue;
        if (OwnerGone(*e)) {
            e->finished = true;
            continue;
        }
        if (Ready(*e, phase)) Advance(*e);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const std::unique_ptr<Entry>& e) { return e->finished || OwnerGone(*e); }),
                   entries_.end());
}

}  // namespace eng
