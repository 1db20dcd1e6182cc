#pragma once
// A pausable stopwatch on the scaled game clock, with an optional limit, that
// reports each change through onTimerEvent. Every frame while the component is
// enabled: a timer that is not counting moves its pause forward, so its reading
// stays where it stopped; the reading is worked out afresh; a limit that is
// reached stops the timer (OnStop, OnTimeUp); and OnUpdate ends the frame's step.
// A stopped timer reads 0 until it is started or continued again.
#include <string>

#include "engine/Component.h"
#include "framework/events/Callbacks.h"

class Timer : public eng::Component {
    ENG_OBJECT(Timer, eng::Component)

    enum class TimerEvent { OnStart = 0, OnPause = 1, OnContinue = 2, OnStop = 3, OnUpdate = 4, OnTimeUp = 5 };
    using OnTimerEvent = Qv::Events::Callbacks<TimerEvent>;

    OnTimerEvent onTimerEvent;
    bool isRunning = false;
    // Seconds; 0 or less means no limit.
    float targetTime = 0;

    // The timer on the scene object of that name, both made when missing.
    static Timer* GetInstance(const std::string& name);

    void StartTimer();
    void StartTimer(float targetTime);
    void Pause();
    // Counting again; from a stop it counts on from 0.
    void Continue();
    void Toggle();
    void Stop();
    // Reports OnTimeUp and changes nothing.
    void TimeUp();
    // Seconds counted, as of the last frame step.
    float CurrentTime() const { return currentTime; }

    void Update() override;

private:
    // Stops counting at t: the reading becomes 0 and stays so.
    void Halt(float t);

    float startTime = 0;
    float currentTime = 0;
    float pauseTime = 0;
    float pausedTime = 0;
};
