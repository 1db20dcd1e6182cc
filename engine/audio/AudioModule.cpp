/*
 * Keeps the lists of sources and listeners and, at each audio update, brings the backend's voices
 * in line with them. Components add and remove themselves; UpdateAudio drops dead references, lets
 * go of voices that ended, applies fresh settings to the rest and then advances the clock.
 * SettingsFor does the mixing, and AudioSource::Play uses it too, so a voice starts with the same
 * mix that updates give it.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"

namespace eng {

AudioModule::AudioModule(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    Log::info("audio", std::string("backend: ") + backend_->name());
}

AudioModule::~AudioModule() = default;

AudioModule* AudioModule::Install(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    // An installed module wins: a backend passed in this case is dropped.
    if (auto* existing = engine.GetModule<AudioModule>()) return existing;
    if (!backend) {
        // Open can come back empty, which leads to the null backend below.
        if (!engine.headless()) backend = SdlMixerBackend::Open();
        if (!backend) backend = std::make_unique<NullAudioBackend>();
    }
    return static_cast<AudioModule*>(engine.AddModule(std::make_unique<AudioModule>(std::move(backend))));
}

AudioModule* AudioModule::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetModule<AudioModule>() : nullptr;
}

void AudioModule::setMasterVolume(float v) {
    masterVolume_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioModule::Add(AudioSource* s) {
    // Awake and Play both add the source, so repeats must be ignored.
    if (std::none_of(sources_.begin(), sources_.end(), [s](const Ref<AudioSource>& r) { return r.get() == s; }))
        sources_.emplace_back(s);
}

void AudioModule::Remove(AudioSource* s) {
    std::erase_if(sources_, [s](const Ref<AudioSource>& r) { return !r || r.get() == s; });
}

void AudioModule::Add(AudioListener* l) {
    if (std::none_of(listeners_.begin(), listeners_.end(), [l](const Ref<AudioListener>& r) { return r.get() == l; }))
        listeners_.emplace_back(l);
}

void AudioModule::Remove(AudioListener* l) {
    std::erase_if(listeners_, [l](const Ref<AudioListener>& r) { return !r || r.get() == l; });
}

AudioListener* AudioModule::activeListener() const {
    // List order is the order of enabling, so disabling and enabling the first listener moves it
    // behind the others.
    for (auto& l : listeners_)
        if (l && l->isActiveAndEnabled()) return l.get();
    return nullptr;
}

VoiceSettings AudioModule::SettingsFor(const AudioSource& s) const {
    VoiceSettings v;
    v.loop = s.loop;
    v.pitch = s.pitch;
    // Volume 0.5 under a master of 0.5 gives 0.25; a spatial gain of 0.5 makes it 0.125.
    float gain = std::clamp(s.volume, 0.0f, 1.0f) * masterVolume_;
    if (s.mute || masterMute_) gain = 0;
    if (s.spatialBlend > 0 && s.transform()) {
        Vector3 ear{0}, right{1, 0, 0};
        if (AudioListener* l = activeListener()) {
            ear = l->transform()->position();
            right = l->transform()->right();
        }
        SpatialResult r = SpatialAudio::Compute(s.spatial(), ear, right, s.transform()->position());
        gain *= r.gain;
        v.pan = r.pan;
    }
    v.gain = gain;
    return v;
}

std::vector<AudioSource*> AudioModule::playingSources() const {
    std::vector<AudioSource*> out;
    for (auto& s : sources_)
        if (s && s->isPlaying()) out.push_back(s.get());
    return out;
}

void AudioModule::UpdateAudio(float) {
    // Must come first: the loop uses each reference without a null check.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    for (auto& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s->voice_) continue;
        if (!backend_->IsAlive(s->voice_)) {
            s->voice_ = 0;
            continue;
        }
        // A new clip set on a playing source ends what it was playing.
        if (!s->clip || s->clip->data().get() != s->voiceData_) {
            // Stop touches the voice and the source's own fields but not sources_, so the loop can
            // go on.
            s->Stop();
            continue;
        }
        backend_->Apply(s->voice_, SettingsFor(*s));
    }
    // The device plays on while the game is paused by its time scale; so does the clock.
    backend_->Advance(Time::unscaledDeltaTime());
}

}  // namespace eng
