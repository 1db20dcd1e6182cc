#pragma once
// Records the last five seconds of play and plays them back after a death.
//
// Objects register through add() until the level controller arms the recorder
// (Init, on its seventh frame); from then on, while play runs, every frame appends
// one sample per registered object and one time, and samples more than 5 s old are
// dropped. begin() starts playback: the samples are shown one per frame at their
// recorded pace, the slider follows, and a touch on the slider scrubs to the
// nearest sample and pauses. Playback closes itself after the last sample.
// Both run after the frame's animation and movement (LateUpdate): a sample holds
// the pose the frame shows, and a pose played back is the one drawn.
//
// The times and every record always hold the same number of samples: nothing is
// recorded before the recorder is armed, and every read is checked.
#include <deque>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "level/replay/Record.h"

class GameController;
namespace eng::ui {
class UISlider;
}

class ReplayController : public eng::Component {
    ENG_OBJECT(ReplayController, eng::Component)

    static constexpr float kSeconds = 5;  // the length of the recording

    std::vector<eng::Ref<eng::GameObject>> obstacles;  // registered for recording
    std::vector<Corvel::Replay::Record> records;       // one per registered object, made when armed
    std::deque<float> time;                            // sample times (scaled engine time), oldest first
    eng::Ref<GameController> game;
    bool ispause = false;
    int count = 0;  // the sample shown
    int n = 0;      // the last sample
    float tt = 0;   // playback clock, seconds from the first sample
    eng::Ref<eng::ui::UISlider> slider;  // scrub bar, 0 to 1 (scene setting)
    eng::Ref<eng::GameObject> play;      // shown while paused (scene setting)
    eng::Ref<eng::GameObject> stop;      // shown while playing (scene setting)
    // The player touched the slider since playback last read it. Set from the
    // slider's own events, so values set here do not count.
    bool clicked = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Registers an object for recording (nothing on the low tier).
    void add(eng::GameObject* object);
    // Arms the recorder: one record per registered object, in registration order.
    void Init();
    void begin();
    void removeOld();
    void pause() { ispause = true; }
    void changePause() { ispause = !ispause; }

    // Shows the play button while paused and the pause button while playing.
    void ShowButtons();

    bool armed() const { return armed_; }

private:
    void FindGame();
    void HookSlider();
    void SetSlider(float v);
    void Sample();
    void Playback();
    void Show();

    bool armed_ = false;
    bool settingSlider_ = false;
    eng::Ref<eng::ui::UISlider> hooked_;
    uint64_t onChange_ = 0, onDragFinished_ = 0;
};
