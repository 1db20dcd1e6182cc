#pragma once
// A state machine whose whole work runs in one frame-stepped routine, its main
// loop. Requests are queued: a change makes another state current (the old one's
// exit, then the new one's enter); an interrupt runs a temporary state's enter and
// exit between a pause and a continue of the state it interrupts, without making
// it current. Interrupts come first, and one that arrives while a change is under
// way cuts that change short at the next step. The owner hands MainLoop() to the
// routine runner of one of its components; the machine must outlive that loop.
//
// One pass of the loop:
//   1. running false: the loop ends.
//   2. Interrupt (when CanInterrupt): take the next interrupter; pause the state
//      being changed to, else the current one; the interrupter's enter, then its
//      exit; continue the paused state; release the interrupter.
//   3. Change (when CanChange): take the next change; the current state's exit;
//      if CanChange still holds, switch (Last, previous, Current) and run the new
//      state's enter. An interrupt that cut the exit puts the change back at the
//      front of the queue, to be made after the interrupt.
//   4. Update of the current state when nothing is pending.
//   5. Wait one frame.
// Each routine runs while its phase's condition holds: a step is taken, then the
// condition is checked; if it failed, that step's wait is not honoured and the
// routine is dropped. Every routine is re-armed after its run.
//
// Machines whose Init builds states are made with Create, so that the override runs.
#include <algorithm>
#include <any>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Routine.h"
#include "framework/fsm/CrFSMState.h"
#include "framework/tasks/WaitRelay.h"

namespace Qv::FSM {

template <typename TTarget, typename TEnum>
class CrFSMMachine {
    static_assert(std::is_enum_v<TEnum>, "TEnum must be an enumerated type");

public:
    using State = CrFSMState<TTarget, TEnum>;
    using StatePtr = std::shared_ptr<State>;

    CrFSMMachine() = default;
    explicit CrFSMMachine(TTarget* target) : target(target) {}
    virtual ~CrFSMMachine() = default;

    // Constructs M and runs its Init.
    template <typename M, typename... Args>
    static std::shared_ptr<M> Create(Args&&... args) {
        auto m = std::make_shared<M>(std::forward<Args>(args)...);
        static_cast<CrFSMMachine*>(m.get())->Init();
        return m;
    }

    // The loop ends at the start of a pass that finds this false.
    bool running = true;

    virtual StatePtr Current() const { return currentState; }
    virtual void SetCurrent(StatePtr s) { currentState = std::move(s); }
    virtual TEnum CurrentEnum() const {
        StatePtr c = Current();
        return c ? c->enumValue : TEnum{};
    }
    virtual StatePtr Last() const { return lastState; }
    virtual void SetLast(StatePtr s) { lastState = std::move(s); }
    virtual TEnum LastEnum() const {
        StatePtr l = Last();
        return l ? l->enumValue : TEnum{};
    }

    virtual void AddState(const std::vector<StatePtr>& list) {
        for (auto& s : list) AddState(s);
    }
    virtual void AddState(StatePtr state) {
        if (std::find(states.begin(), states.end(), state) == states.end()) states.push_back(std::move(state));
    }
    virtual void RemoveState(TEnum value) { RemoveState(FindState(value)); }
    virtual void RemoveState(StatePtr state) {
        auto it = std::find(states.begin(), states.end(), state);
        if (it != states.end()) states.erase(it);
    }
    // The first state added with that value.
    virtual StatePtr FindState(TEnum value) const {
        for (auto& s : states)
            if (s && s->enumValue == value) return s;
        return nullptr;
    }

    virtual void ChangeState(TEnum value, std::vector<std::any> message = {}) {
        if (StatePtr s = FindState(value)) {
            waitForChangeStates.push_back(s);
            s->SetMessage(std::move(message));
            s->RearmEnterCr();
        }
        if (StatePtr c = Current()) c->RearmExitCr();
    }
    virtual void ChangeState(const std::vector<TEnum>& values) {
        for (TEnum v : values)
            if (StatePtr s = FindState(v)) {
                waitForChangeStates.push_back(s);
                s->RearmEnterCr();
            }
    }
    virtual void InterruptState(TEnum value, std::vector<std::any> message = {}) {
        if (StatePtr s = FindState(value)) {
            waitForInterruptStates.push_back(s);
            s->SetMessage(std::move(message));
            s->RearmEnterCr();
            s->RearmExitCr();
        }
        if (changingState) {
            changingState->RearmPauseCr();
            changingState->RearmContinueCr();
        }
    }

    virtual bool CanInterrupt() const { return !waitForInterruptStates.empty() || interruptingState != nullptr; }
    virtual bool CanChange() const {
        return (!waitForChangeStates.empty() || changingState != nullptr) && !CanInterrupt();
    }
    virtual bool CanUpdate() const { return Current() != nullptr && !CanChange() && !CanInterrupt(); }

    // A fresh loop over this machine's fields; a loop dropped mid-phase leaves the
    // held change or interrupt in place, and the next loop carries on from them.
    virtual eng::Routine MainLoop();

    // For inspection: requests not yet taken, and the ones under way.
    size_t queuedChanges() const { return waitForChangeStates.size(); }
    size_t queuedInterrupts() const { return waitForInterruptStates.size(); }
    StatePtr changing() const { return changingState; }
    StatePtr interrupting() const { return interruptingState; }
    const std::vector<StatePtr>& allStates() const { return states; }

protected:
    // Makes the state list empty; an override calls this first, then adds its states.
    virtual void Init() { states.clear(); }

    TTarget* target = nullptr;
    std::vector<StatePtr> states;
    StatePtr currentState;
    StatePtr lastState;
    std::deque<StatePtr> waitForChangeStates;
    StatePtr changingState;
    std::deque<StatePtr> waitForInterruptStates;
    StatePtr interruptingState;

private:
    using Getter = typename State::Routine (State::*)();
    using Condition = bool (CrFSMMachine::*)() const;
    eng::Routine RunWhile(StatePtr state, Getter get, Condition holds);
};

template <typename TTarget, typename TEnum>
eng::Routine CrFSMMachine<TTarget, TEnum>::RunWhile(StatePtr state, Getter get, Condition holds) {
    for (;;) {
        // Read through the property at every step: a re-arm takes effect at the next one.
        std::shared_ptr<eng::Routine> r = ((*state).*get)();
        if (!r || !r->MoveNext()) co_return;
        if (!(this->*holds)()) co_return;
        co_yield Qv::Tasks::WaitRelay::Pass(r->Current());
    }
}

template <typename TTarget, typename TEnum>
eng::Routine CrFSMMachine<TTarget, TEnum>::MainLoop() {
    for (;;) {
        if (!running) co_return;

        if (CanInterrupt()) {
            if (!interruptingState && !waitForInterruptStates.empty()) {
                interruptingState = waitForInterruptStates.front();
                waitForInterruptStates.pop_front();
            }
            StatePtr interrupter = interruptingState;
            StatePtr paused = changingState ? changingState : Current();
            if (paused) {
                paused->next = interrupter;
                co_yield RunWhile(paused, &State::PauseCr, &CrFSMMachine::CanInterrupt);
                paused->RearmPauseCr();
            }
            if (interrupter) {
                co_yield RunWhile(interrupter, &State::EnterCr, &CrFSMMachine::CanInterrupt);
                interrupter->RearmEnterCr();
                co_yield RunWhile(interrupter, &State::ExitCr, &CrFSMMachine::CanInterrupt);
                interrupter->RearmExitCr();
            }
            StatePtr resumed = changingState ? changingState : Current();
            if (resumed) {
                co_yield RunWhile(resumed, &State::ContinueCr, &CrFSMMachine::CanInterrupt);
                resumed->RearmContinueCr();
            }
            interruptingState = nullptr;
        }

        if (CanChange()) {
            if (!changingState && !waitForChangeStates.empty()) {
                changingState = waitForChangeStates.front();
                waitForChangeStates.pop_front();
            }
            StatePtr changing = changingState;
            if (StatePtr current = Current()) {
                current->next = changing;
                co_yield RunWhile(current, &State::ExitCr, &CrFSMMachine::CanChange);
                current->RearmExitCr();
            }
            if (CanChange()) {
                StatePtr old = Current();
                SetLast(old);
                changing->previous = old;
                SetCurrent(changing);
                co_yield RunWhile(changing, &State::EnterCr, &CrFSMMachine::CanChange);
                changing->RearmEnterCr();
            } else if (changing) {
                // An interrupt cut the exit: the change is made after it.
                waitForChangeStates.push_front(changing);
            }
            changingState = nullptr;
        }

        if (CanUpdate()) Current()->Update();
        co_yield eng::NextFrame{};
    }
}

}  // namespace Qv::FSM
