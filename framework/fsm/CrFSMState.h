#pragma once
// A state of the frame-stepped state machine: four routines (enter, exit, pause,
// continue), each made by the concrete state and possibly lasting many frames, and
// an Update called once per pass while the state is current and nothing is pending.
//
// The routines are stored until re-armed: reading EnterCr makes one when none is
// stored; Rearm... makes a fresh one at once. They are shared pointers, so a
// routine re-armed while the machine is stepping it stays alive until that step
// ends.
//
// States are shared: by the machine's list, its queues and references, and by other
// states' previous and next (which are weak, so states never keep each other alive).
#include <any>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Routine.h"

namespace Qv::FSM {

template <typename TTarget, typename TEnum>
class CrFSMMachine;

template <typename TTarget, typename TEnum>
class CrFSMState {
    static_assert(std::is_enum_v<TEnum>, "TEnum must be an enumerated type");

public:
    using Machine = CrFSMMachine<TTarget, TEnum>;
    using Routine = std::shared_ptr<eng::Routine>;

    // Runs the base Init; a state whose own Init must take part is made with Make.
    CrFSMState(TTarget* target, TEnum enumValue, Machine* machine) { CrFSMState::Init(target, enumValue, machine); }
    virtual ~CrFSMState() = default;

    // Constructs S from its extra arguments, then runs its Init (overrides included).
    template <typename S, typename... Args>
    static std::shared_ptr<S> Make(TTarget* target, TEnum enumValue, Machine* machine, Args&&... args) {
        auto s = std::make_shared<S>(std::forward<Args>(args)...);
        static_cast<CrFSMState*>(s.get())->Init(target, enumValue, machine);
        return s;
    }

    Machine* machine = nullptr;
    TTarget* target = nullptr;
    TEnum enumValue{};
    // The state that was current when this one became current through a change.
    std::weak_ptr<CrFSMState> previous;
    // The state this one last began to leave, or was last paused for.
    std::weak_ptr<CrFSMState> next;
    // The message of the last single-value change or interrupt that named this state.
    std::vector<std::any> messageParams;

    virtual Routine EnterCr() { return Stored(enter, &CrFSMState::Enter); }
    virtual void RearmEnterCr() { enter = std::make_shared<eng::Routine>(Enter()); }
    virtual Routine ExitCr() { return Stored(exit, &CrFSMState::Exit); }
    virtual void RearmExitCr() { exit = std::make_shared<eng::Routine>(Exit()); }
    virtual Routine PauseCr() { return Stored(pause, &CrFSMState::Pause); }
    virtual void RearmPauseCr() { pause = std::make_shared<eng::Routine>(Pause()); }
    virtual Routine ContinueCr() { return Stored(continu, &CrFSMState::Continue); }
    virtual void RearmContinueCr() { continu = std::make_shared<eng::Routine>(Continue()); }

    // Re-arms the enter, exit, pause and continue routines, in that order.
    virtual void Reset() {
        RearmEnterCr();
        RearmExitCr();
        RearmPauseCr();
        RearmContinueCr();
    }
    virtual void Update() = 0;
    virtual void SetMessage(std::vector<std::any> message) { messageParams = std::move(message); }

protected:
    // For Make: the fields are set by Init right after.
    CrFSMState() = default;

    virtual void Init(TTarget* target_, TEnum enumValue_, Machine* machine_) {
        machine = machine_;
        target = target_;
        enumValue = enumValue_;
    }

    virtual eng::Routine Enter() = 0;
    virtual eng::Routine Exit() = 0;
    virtual eng::Routine Pause() = 0;
    virtual eng::Routine Continue() = 0;

    Routine enter;
    Routine exit;
    Routine pause;
    Routine continu;

private:
    Routine Stored(Routine& slot, eng::Routine (CrFSMState::*make)()) {
        if (!slot) slot = std::make_shared<eng::Routine>((this->*make)());
        return slot;
    }
};

}  // namespace Qv::FSM
