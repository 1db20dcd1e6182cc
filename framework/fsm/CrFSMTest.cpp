/*
 * Runs three states that share one target on a single machine, with coroutines providing the
 * timing. Start launches the machine's loop before it queues the changes, then launches Interrupt,
 * which waits beside that loop on its own clock. The states' phase routines are all built by
 * Lines, so the log shows which phase of which state ran and how far it got.
 */
#include "framework/fsm/CrFSMTest.h"

#include <string>

#include "framework/Dev.h"

ENG_REGISTER(CrFSMTest) {}

std::shared_ptr<CrFSMTest::FSMMachineTest> CrFSMTest::FSMMachineTest::sInstance;

const char* CrFSMTest::NameOf(FSMTestEnum value) {
    switch (value) {
        case FSMTestEnum::State1: return "State1";
        case FSMTestEnum::State2: return "State2";
        case FSMTestEnum::State3: return "State3";
    }
    return "?";
}

void CrFSMTest::FSMTestTarget::Method1() { Dev::Log::D("Method1"); }
void CrFSMTest::FSMTestTarget::Method2() { Dev::Log::D("Method2"); }
void CrFSMTest::FSMTestTarget::Method3() { Dev::Log::D("Method3"); }

eng::Routine CrFSMTest::FSMTestState::Lines(const char* what) {
    // Built before the first wait and kept in the coroutine's frame; Enter on State2 logs
    // "Enter:State2:1", then ":2" and ":3" at one-second steps.
    const std::string head = std::string(what) + NameOf(enumValue);
    Dev::Log::D(head + ":1");
    co_yield eng::WaitSeconds{1};
    Dev::Log::D(head + ":2");
    co_yield eng::WaitSeconds{1};
    Dev::Log::D(head + ":3");
}

CrFSMTest::FSMMachineTest& CrFSMTest::FSMMachineTest::Instance() {
    if (!sInstance) sInstance = Create<FSMMachineTest>();
    return *sInstance;
}

void CrFSMTest::FSMMachineTest::Init() {
    CrFSMMachine::Init();
    ownTarget_ = std::make_unique<FSMTestTarget>();
    // Set before the states are made, because each takes this pointer by value; ownTarget_ keeps
    // the target alive.
    target = ownTarget_.get();
    states.push_back(std::make_shared<FSMTestState1>(target, FSMTestEnum::State1, this));
    states.push_back(std::make_shared<FSMTestState2>(target, FSMTestEnum::State2, this));
    states.push_back(std::make_shared<FSMTestState3>(target, FSMTestEnum::State3, this));
    SetCurrent(states.front());
}

void CrFSMTest::Start() {
    FSMMachineTest& machine = FSMMachineTest::Instance();
    StartRoutine(machine.MainLoop());
    machine.ChangeState({FSMTestEnum::State2, FSMTestEnum::State3, FSMTestEnum::State1, FSMTestEnum::State2,
                         FSMTestEnum::State3, FSMTestEnum::State1});
    StartRoutine(Interrupt());
}

eng::Routine CrFSMTest::Interrupt() {
    co_yield eng::WaitSeconds{2.1f};
    FSMMachineTest::Instance().InterruptState(FSMTestEnum::State3, {});
    // The waits add up: CanChange is logged about 17.1 s after this routine starts.
    co_yield eng::WaitSeconds{15};
    Dev::Log::D(std::string("FSMMachineTest CanChange:") + (FSMMachineTest::Instance().CanChange() ? "True" : "False"));
}
