#pragma once
// A board swinging about the world z axis between +leftMaxAngle and -rightMaxAngle;
// each half swing (limit to middle) takes `time` seconds. On the low tier it turns
// at a constant maxSpeed / 2 instead. It moves from the first frame.
#include "engine/Component.h"
#include "level/obstacles/SwingLaw.h"

class GameController;

class SwingBoard : public eng::Component {
    ENG_OBJECT(SwingBoard, eng::Component)

    float leftMaxAngle = 0;   // L, degrees
    float rightMaxAngle = 0;  // R, degrees: the swing reaches -R
    float distance = 0;       // L + R
    float time = 0;           // seconds from a limit to the middle
    float a = 0;              // (L + R) / time², degrees/s²
    float maxSpeed = 0;       // (L + R) / time, degrees/s
    bool zuo = false;         // moving toward +L
    eng::Ref<GameController> game;

    void Start() override;
    void Update() override;
    // Refuses, when the data loads, values it cannot run with.
    void CheckData(const eng::LoadContext& ctx) const;
    static float dd(float t) { return t > 0 ? t : 0; }

private:
    void SetAngle(float angle);
};
