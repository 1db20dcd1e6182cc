#pragma once
// The voice table and clock both backends share. A subclass hears of each change
// through the hooks and makes it sound; the clock alone decides what is playing.
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace eng {

class TrackedAudioBackend : public AudioBackend {
public:
    VoiceId Start(std::shared_ptr<const AudioData> data, const VoiceSettings& settings, double startSeconds) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    void Seek(VoiceId voice, double seconds) override;
    bool IsAlive(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    size_t aliveCount() const override { return voices_.size(); }
    void Advance(double seconds) override;

    // Smallest playback rate; a pitch of 0 would never end a clip.
    static constexpr float kMinPitch = 0.01f;
    // Seconds: frame times summed in floating point land a hair short of a clip's
    // end; without this a 0.5 s clip at 60 frames per second would last 31 frames.
    static constexpr double kEndTolerance = 1e-6;

protected:
    struct Voice {
        std::shared_ptr<const AudioData> data;
        VoiceSettings settings;
        double position = 0;  // seconds into the clip
        bool paused = false;
        int channel = -1;        // the device's, when it has one
        void* device = nullptr;  // backend-owned playing state
    };

    // Return false to refuse the voice (it then never exists).
    virtual bool OnStart(Voice& v) { return true; }
    // Called when the voice ends for any reason (stopped, ran out, backend gone).
    virtual void OnEnd(Voice& v) {}
    virtual void OnPause(Voice& v) {}
    // Settings changed; `restart` when pitch or looping changed, which a device
    // may only take by starting again at v.position.
    virtual void OnApply(Voice& v, bool restart) {}
    virtual void OnSeek(Voice& v) {}

    void EndAll();
    std::unordered_map<VoiceId, Voice>& voices() { return voices_; }
    static float EffectivePitch(const VoiceSettings& s) { return s.pitch < kMinPitch ? kMinPitch : s.pitch; }

private:
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace eng
