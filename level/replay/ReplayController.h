#pragma once
// Records the last five seconds of play and plays them back after a death. This
// holds what the level controller calls (arming, playback start, dropping the
// recording) and the rule that a playback with no sample closes at once; the
// recording and the playback belong to the replay task.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class GameController;

class ReplayController : public eng::Component {
    ENG_OBJECT(ReplayController, eng::Component)

    std::vector<eng::Ref<eng::GameObject>> obstacles;  // registered for recording
    std::vector<float> time;                           // sample times, oldest first
    eng::Ref<GameController> game;
    bool ispause = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Registers an object for recording (nothing on the low tier).
    void add(eng::GameObject* object);
    void Init() {}
    void begin() {}
    void removeOld() { time.clear(); }

private:
    void FindGame();
};
