#pragma once
// Plays one clip on its scene object. Plain (2D) by default; with spatialBlend
// above 0 its volume and pan follow its distance and side from the listener.
// Playing time runs on the unscaled clock, as a device would: pausing the game
// with the time scale does not stop its sounds.
#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SpatialAudio.h"

namespace eng {

class AudioSource : public Component {
    ENG_OBJECT(AudioSource, Component)

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float volume = 1;         // 0..1
    float pitch = 1;          // playback rate
    float spatialBlend = 0;   // 0 plain .. 1 positional
    float minDistance = 1;    // units
    float maxDistance = 500;  // units
    AudioRolloff rolloffMode = AudioRolloff::Logarithmic;

    // From the start of the clip (or the offset set before), also when the source is
    // playing or paused.
    void Play();
    void Pause();
    // A paused source goes on where it stopped.
    void UnPause();
    void Stop();
    // Playing and not paused.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip; setting it while playing jumps there.
    float time() const;
    void setTime(float seconds);

    ~AudioSource() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The voice on the backend; 0 when none. For the audio module.
    VoiceId voice() const { return voice_; }
    SpatialParams spatial() const;

private:
    friend class AudioModule;
    VoiceId voice_ = 0;
    float pendingTime_ = 0;  // the start offset set before playing
    bool paused_ = false;
    const AudioData* voiceData_ = nullptr;  // the clip the voice plays, to notice a clip change
};

}  // namespace eng
