/*
 * Works out the reading as the current time minus startTime and pausedTime rather than summing
 * frame times. While the timer is not running, Update grows pausedTime as fast as the clock, which
 * holds the reading still.
 */
#include "framework/components/Timer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/components/ComponentHelper.h"
#include "framework/gameobjects/GameObjectHelper.h"

ENG_REGISTER(Timer) {
    ENG_FIELD(isRunning);
    ENG_FIELD(targetTime);
}

Timer* Timer::GetInstance(const std::string& name) {
    return Qv::Components::ComponentHelper::Get<Timer>(Qv::GameObjects::GameObjectHelper::FindOrNew(name));
}

void Timer::StartTimer() {
    const float t = eng::Time::time();
    isRunning = true;
    startTime = t;
    currentTime = 0;
    pauseTime = t;
    pausedTime = 0;
    onTimerEvent.Raise(TimerEvent::OnStart);
}

void Timer::StartTimer(float target) {
    targetTime = target;
    StartTimer();
}

void Timer::Pause() {
    isRunning = false;
    pauseTime = eng::Time::time();
    onTimerEvent.Raise(TimerEvent::OnPause);
}

void Timer::Continue() {
    const float t = eng::Time::time();
    isRunning = true;
    // Adds only the pause not yet counted by Update. Start at 10, pause at 14, Update at 15 and
    // Continue at 16 give pausedTime 2, so at 18 the reading is 6. Setting pauseTime to startTime
    // afterwards makes a second Continue add nothing.
    if (pauseTime != startTime) pausedTime += t - pauseTime;
    pauseTime = startTime;
    onTimerEvent.Raise(TimerEvent::OnContinue);
}

void Timer::Toggle() {
    if (isRunning)
        Pause();
    else
        Continue();
}

void Timer::Halt(float t) {
    isRunning = false;
    currentTime = 0;
    // Everything since the start counts as paused from here, so the reading is 0
    // now and stays 0 while the pause moves forward frame by frame.
    pausedTime = t - startTime;
    pauseTime = t;
}

void Timer::Stop() {
    Halt(eng::Time::time());
    onTimerEvent.Raise(TimerEvent::OnStop);
}

void Timer::TimeUp() { onTimerEvent.Raise(TimerEvent::OnTimeUp); }

void Timer::Update() {
    const float t = eng::Time::time();
    if (!isRunning) {
        // This also covers a timer never started: from zero fields pausedTime becomes t, so the
        // reading is 0.
        pausedTime += t - pauseTime;
        pauseTime = t;
    }
    currentTime = t - startTime - pausedTime;
    if (targetTime > 0 && currentTime >= targetTime) {
        // Halting before the events means subscribers read 0, not the limit, and the limit is not
        // met again next frame.
        Halt(t);
        if (!onTimerEvent.HasSubscribers()) return;
        onTimerEvent.Raise(TimerEvent::OnStop);
        onTimerEvent.Raise(TimerEvent::OnTimeUp);
    }
    onTimerEvent.Raise(TimerEvent::OnUpdate);
}
