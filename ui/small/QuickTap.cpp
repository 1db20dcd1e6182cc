/*
 * Moves the meter each frame while it runs: the shown score first eases toward the target, then
 * the target drains. StartTap resets only the target, so the shown score glides on from where it
 * stood.
 */
#include "ui/small/QuickTap.h"

#include <algorithm>

#include "engine/Time.h"

ENG_REGISTER(QuickTap) {
    ENG_FIELD(isRunning);
    ENG_FIELD(initScore);
    ENG_FIELD(targetScore);
    ENG_FIELD(currentScore);
    ENG_FIELD(dstScore);
    ENG_FIELD(increaseScoreStep);
    ENG_FIELD(decreaseScoreStep);
    ENG_FIELD(totalTime);
    ENG_FIELD(decreaseTimeStep);
    ENG_FIELD(lastDecreaseTime);
}

void QuickTap::StartTap() {
    isRunning = true;
    targetScore = initScore;
}

void QuickTap::OnTap() {
    if (isRunning) Increase(increaseScoreStep);
}

void QuickTap::Increase(float score) { targetScore = std::min(dstScore, targetScore + score); }

void QuickTap::Decrease(float score) { targetScore = std::max(0.0f, targetScore - score); }

void QuickTap::Update() {
    if (!isRunning) return;
    const float dt = eng::Time::deltaTime();
    // A frame of 0.02 s with a step of 5 gives 0.2, closing a fifth of the gap; the upper clamp
    // keeps a long frame from overshooting the target.
    const float f = std::clamp(dt * decreaseScoreStep * 2, 0.0f, 1.0f);
    currentScore = std::min(dstScore, currentScore + (targetScore - currentScore) * f);
    Decrease(dt * decreaseTimeStep * decreaseScoreStep);
    if (currentScore >= 0.99f * dstScore) onFullScore.raise();
    else if (currentScore <= 0.01f * dstScore) onEmptyScore.raise();
}
