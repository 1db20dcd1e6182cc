/*
 * Keeps the table of live voices and moves their positions by the time passed to Advance, whatever
 * the device does. Each public call updates the voice first and then tells the derived class
 * through a hook, which can therefore read the new state. Stop and EndAll call OnEnd before the
 * voice is erased.
 */
#include "engine/audio/TrackedAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

VoiceId TrackedAudioBackend::Start(std::shared_ptr<const AudioData> data, const VoiceSettings& settings,
                                   double startSeconds) {
    if (!data) return 0;
    Voice v;
    v.data = std::move(data);
    v.settings = settings;
    double length = v.data->length();
    v.position = std::clamp(std::isfinite(startSeconds) ? startSeconds : 0.0, 0.0, length);
    // A start at or past the end of a clip that does not loop gives no voice, and 0 stands for
    // that.
    if (!settings.loop && v.position >= length && length > 0) return 0;
    // The voice is not in the table yet and is moved there afterwards, so a hook must not keep its
    // address.
    if (!OnStart(v)) return 0;
    VoiceId id = next_++;
    // When the counter wraps it skips 0, which means no voice.
    if (next_ == 0) next_ = 1;
    voices_.emplace(id, std::move(v));
    return id;
}

void TrackedAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    OnEnd(it->second);
    voices_.erase(it);
}

void TrackedAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    OnPause(it->second);
}

void TrackedAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.settings == settings) return;
    Voice& v = it->second;
    // Compared before the settings are overwritten, while the old pitch and loop flag are still
    // there.
    bool restart = EffectivePitch(v.settings) != EffectivePitch(settings) || v.settings.loop != settings.loop;
    v.settings = settings;
    OnApply(v, restart);
}

void TrackedAudioBackend::Seek(VoiceId voice, double seconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    double length = it->second.data->length();
    it->second.position = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, length);
    if (!it->second.settings.loop && it->second.position >= length) {
        Stop(voice);
        return;
    }
    OnSeek(it->second);
}

bool TrackedAudioBackend::IsAlive(VoiceId voice) const {
    return voices_.count(voice) != 0;
}

bool TrackedAudioBackend::IsPaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}

double TrackedAudioBackend::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void TrackedAudioBackend::Advance(double seconds) {
    // Written this way round so that a NaN is turned away too.
    if (!(seconds > 0)) return;
    std::vector<VoiceId> ended;
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        double length = v.data->length();
        v.position += seconds * EffectivePitch(v.settings);
        if (v.settings.loop) {
            // With a 2 s clip, 1.9 s plus 0.3 s wraps to 0.2 s.
            v.position = length > 0 ? std::fmod(v.position, length) : 0.0;
        } else if (v.position >= length - kEndTolerance) {
            v.position = length;
            // Only noted here, because Stop erases from the table this loop is walking.
            ended.push_back(id);
        }
    }
    std::sort(ended.begin(), ended.end());  // a fixed order, whatever the hash table's
    for (VoiceId id : ended) Stop(id);
}

void TrackedAudioBackend::EndAll() {
    for (auto& [id, v] : voices_) OnEnd(v);
    voices_.clear();
}

}  // namespace eng
