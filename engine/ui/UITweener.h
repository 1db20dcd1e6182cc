#pragma once
// Base of the tweens: it animates one value of its object from a start to an end
// over `duration` seconds after `delay`, played once (then it switches itself
// off and raises onFinished), in a loop, or back and forth (PingPong). The
// factor runs 0..1, is shaped by `method` and then by `animationCurve`, and each
// frame the subclass writes its value for it in OnUpdate. Tweens run on real time
// unless ignoreTimeScale is cleared, so menus animate while the game is paused.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Delegate.h"

namespace eng::ui {

class UITweener : public Component {
    ENG_OBJECT(UITweener, Component)

    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };

    Method method = Method::Linear;
    Style style = Style::Once;
    AnimationCurve animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    bool ignoreTimeScale = true;
    float delay = 0;     // seconds before it moves
    float duration = 1;  // seconds for one way
    int tweenGroup = 0;

    Delegate<> onFinished;
    // The tween whose onFinished is being raised.
    static UITweener* current();

    float tweenFactor() const { return factor_; }
    void setTweenFactor(float f);
    // +1 playing forward, -1 in reverse.
    int direction() const { return amountPerDelta_ < 0 ? -1 : 1; }
    float amountPerDelta() const;

    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Reverses the direction and plays.
    void Toggle();
    // Back to the start of the current direction, sampled there; the delay runs again.
    void ResetToBeginning();
    // Writes the value for a factor; the finished flag is set on the last sample.
    void Sample(float factor, bool isFinished);

    void Update() override;

    // The object's tween of type T, added when missing, set to play forward from 0.
    template <typename T>
    static T* Begin(GameObject* go, float duration) {
        T* t = go->GetComponent<T>();
        if (!t) t = go->AddComponent<T>();
        t->duration = duration;
        t->factor_ = 0;
        t->amountPerDelta_ = 1;
        t->style = Style::Once;
        t->delayLeft_ = -1;
        t->setEnabled(true);
        return t;
    }

protected:
    virtual void OnUpdate(float factor, bool isFinished) {}

private:
    float Shape(float v) const;

    float factor_ = 0;
    float amountPerDelta_ = 1;  // only its sign matters; the size comes from duration
    float delayLeft_ = -1;      // < 0: not started since the last reset
};

}  // namespace eng::ui
