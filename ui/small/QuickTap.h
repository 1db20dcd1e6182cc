#pragma once
// A tap-to-fill meter: taps raise the target score, time drains it, and the shown
// score follows the target; full and empty are raised in every frame they hold.
#include "engine/Component.h"
#include "ui/route/HandlerList.h"

class QuickTap : public eng::Component {
    ENG_OBJECT(QuickTap, eng::Component)

    using OnFullScore = std::function<void()>;
    using OnEmptyScore = std::function<void()>;

    HandlerList<void> onFullScore;
    HandlerList<void> onEmptyScore;
    bool isRunning = false;
    float initScore = 50;
    float targetScore = 0;
    float currentScore = 0;
    float dstScore = 100;
    float increaseScoreStep = 10;
    float decreaseScoreStep = 5;
    float totalTime = 10;
    float decreaseTimeStep = 1;
    float lastDecreaseTime = 0;

    uint64_t add_onFullScore(OnFullScore f) { return onFullScore.add(std::move(f)); }
    void remove_onFullScore(uint64_t id) { onFullScore.remove(id); }
    uint64_t add_onEmptyScore(OnEmptyScore f) { return onEmptyScore.add(std::move(f)); }
    void remove_onEmptyScore(uint64_t id) { onEmptyScore.remove(id); }

    void Init() { targetScore = initScore; }
    void StartTap();
    void StopTap() { isRunning = false; }
    void OnTap();
    void Increase() { Increase(increaseScoreStep); }
    void Increase(float score);
    void Decrease() { Decrease(decreaseScoreStep); }
    void Decrease(float score);
    float Progress() const { return currentScore / dstScore; }

    void Update() override;
};
