/*
 * Drives one backend voice per source. Play starts it and keeps its id in voice_; the other
 * controls pass that id to the current module's backend, and skip the call when either is missing.
 * An offset set while no voice is alive waits in pendingTime_ for the next Play, and Stop clears
 * it. AudioModule::UpdateAudio resets voice_ once the voice has run out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/audio/AudioModule.h"

namespace eng {

ENG_REGISTER(AudioSource) {
    ENG_FIELD(clip);
    ENG_FIELD(loop);
    ENG_FIELD(playOnAwake);
    ENG_FIELD(mute);
    ENG_FIELD(volume);
    ENG_FIELD(pitch);
    ENG_FIELD(spatialBlend);
    ENG_FIELD(minDistance);
    ENG_FIELD(maxDistance);
    ENG_FIELD(rolloffMode);
}

namespace {
AudioModule* ModuleOrWarn() {
    AudioModule* m = AudioModule::Current();
    static bool warned = false;
    if (!m && !warned) {
        warned = true;
        Log::error("audio", "an audio source is used but the engine has no audio module (AudioModule::Install)");
    }
    return m;
}
}  // namespace

AudioSource::~AudioSource() {
    if (AudioModule* m = AudioModule::Current()) {
        if (voice_) m->backend().Stop(voice_);
        m->Remove(this);
    }
}

void AudioSource::Awake() {
    if (AudioModule* m = ModuleOrWarn()) m->Add(this);
}

void AudioSource::OnEnable() {
    // Runs at each enabling, so a source switched off and on starts its clip over.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

SpatialParams AudioSource::spatial() const {
    return {
        .spatialBlend = spatialBlend, .minDistance = minDistance, .maxDistance = maxDistance, .rolloff = rolloffMode};
}

void AudioSource::Play() {
    AudioModule* m = ModuleOrWarn();
    // Leaves before any change, so a voice already playing is not stopped here when there is no
    // clip.
    if (!m || !clip || !clip->data()) return;
    m->Add(this);  // made before the module was installed: known from now on
    AudioBackend& b = m->backend();
    // From the beginning (or the offset set before), also when playing or paused;
    // UnPause goes on where a pause stopped.
    if (voice_) b.Stop(voice_);
    // A failed Start gives 0, which the other methods read as no voice.
    voice_ = b.Start(clip->data(), m->SettingsFor(*this), pendingTime_);
    // Kept only for comparison: UpdateAudio stops the voice when the clip's data is another
    // object.
    voiceData_ = clip->data().get();
    pendingTime_ = 0;
}

void AudioSource::Pause() {
    if (AudioModule* m = AudioModule::Current(); m && voice_) m->backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (AudioModule* m = AudioModule::Current(); m && voice_) m->backend().SetPaused(voice_, false);
}

void AudioSource::Stop() {
    if (AudioModule* m = AudioModule::Current(); m && voice_) m->backend().Stop(voice_);
    voice_ = 0;
    voiceData_ = nullptr;
    pendingTime_ = 0;
}

bool AudioSource::isPlaying() const {
    AudioModule* m = AudioModule::Current();
    // Asks the backend, since voice_ keeps its id until the next update after the clip runs out.
    return m && voice_ && m->backend().IsAlive(voice_) && !m->backend().IsPaused(voice_);
}

bool AudioSource::isPaused() const {
    AudioModule* m = AudioModule::Current();
    return m && voice_ && m->backend().IsPaused(voice_);
}

float AudioSource::time() const {
    AudioModule* m = AudioModule::Current();
    if (m && voice_ && m->backend().IsAlive(voice_)) return static_cast<float>(m->backend().Position(voice_));
    return pendingTime_;
}

void AudioSource::setTime(float seconds) {
    float length = clip ? clip->length() : 0.0f;
    // On a 5 s clip, 12 becomes 5 and -1 becomes 0; NaN and infinity become 0, as does any time
    // without a clip.
    float t = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
    AudioModule* m = AudioModule::Current();
    if (m && voice_ && m->backend().IsAlive(voice_))
        m->backend().Seek(voice_, t);
    else
        pendingTime_ = t;
}

}  // namespace eng
