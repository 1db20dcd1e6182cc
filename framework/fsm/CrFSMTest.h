#pragma once
// Demonstration of the state machine: at its first frame it starts the machine's
// loop, queues six changes and, 2.1 s later, an interrupt that cuts the second
// state's enter; each state's routines log three numbered lines a second apart.
#include <memory>

#include "engine/Component.h"
#include "framework/fsm/CrFSMMachine.h"

class CrFSMTest : public eng::Component {
    ENG_OBJECT(CrFSMTest, eng::Component)

    enum class FSMTestEnum { State1 = 0, State2 = 1, State3 = 2 };
    static const char* NameOf(FSMTestEnum value);

    class FSMTestTarget {
    public:
        void Method1();
        void Method2();
        void Method3();
    };

    class FSMTestState : public Qv::FSM::CrFSMState<FSMTestTarget, FSMTestEnum> {
    public:
        using CrFSMState::CrFSMState;
        void Update() override {}
        void SetMessage(std::vector<std::any>) override {}

    protected:
        eng::Routine Enter() override { return Lines("Enter:"); }
        eng::Routine Exit() override { return Lines("Exit:"); }
        eng::Routine Pause() override { return Lines("Pause:"); }
        eng::Routine Continue() override { return Lines("Continue:"); }

    private:
        eng::Routine Lines(const char* what);
    };
    class FSMTestState1 : public FSMTestState {
    public:
        using FSMTestState::FSMTestState;
    };
    class FSMTestState2 : public FSMTestState {
    public:
        using FSMTestState::FSMTestState;
    };
    class FSMTestState3 : public FSMTestState {
    public:
        using FSMTestState::FSMTestState;
    };

    class FSMMachineTest : public Qv::FSM::CrFSMMachine<FSMTestTarget, FSMTestEnum> {
    public:
        // Made on first use and kept for the process.
        static FSMMachineTest& Instance();

    protected:
        void Init() override;

    private:
        std::unique_ptr<FSMTestTarget> ownTarget_;
        static std::shared_ptr<FSMMachineTest> sInstance;
    };

    void Start() override;

private:
    eng::Routine Interrupt();
};
