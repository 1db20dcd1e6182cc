#pragma once
// The gesture recognizer as a scene component: while enabled it hears the frame's
// touches at the start of the frame, before any Update, and tells its listeners.
#include "engine/Component.h"
#include "engine/input/GestureRecognizer.h"

namespace eng {

class FingerGestures : public Component {
    ENG_OBJECT(FingerGestures, Component)

    // The first enabled one of the current engine, or null.
    static FingerGestures* Instance();

    GestureRecognizer& recognizer() { return recognizer_; }
    int OnFingerDown(GestureRecognizer::Handler h) { return recognizer_.OnFingerDown(std::move(h)); }
    int OnFingerMove(GestureRecognizer::Handler h) { return recognizer_.OnFingerMove(std::move(h)); }
    int OnFingerUp(GestureRecognizer::Handler h) { return recognizer_.OnFingerUp(std::move(h)); }
    void RemoveListener(int id) { recognizer_.Remove(id); }

    void OnEnable() override;
    void OnDisable() override;
    ~FingerGestures() override;

private:
    GestureRecognizer recognizer_;
};

}  // namespace eng
