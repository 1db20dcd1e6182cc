#pragma once
// The audio step at the end of the frame: works out each playing source's gain,
// pan and rate from its settings, the listener and the master volume, and moves
// the voice clock on by the frame's unscaled time. Owns the backend, chosen once
// when installed: SDL_mixer for a windowed engine (the null backend when no device
// opens), the null backend headless.
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/Object.h"
#include "engine/audio/AudioBackend.h"

namespace eng {

class Engine;
class AudioSource;
class AudioListener;

class AudioModule : public EngineModule {
public:
    explicit AudioModule(std::unique_ptr<AudioBackend> backend);
    ~AudioModule() override;

    // Adds the module to the engine unless it has one; a null backend argument
    // picks one for the engine's mode. Returns the engine's module.
    static AudioModule* Install(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);
    // The current engine's module, or null.
    static AudioModule* Current();

    const char* moduleName() const override { return "audio"; }
    void UpdateAudio(float dt) override;

    AudioBackend& backend() { return *backend_; }

    // Over every source: 0..1, and a mute that keeps the volume.
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float v);
    bool masterMute() const { return masterMute_; }
    void setMasterMute(bool on) { masterMute_ = on; }

    // What plays now, for tests and tools: the sources that are playing.
    std::vector<AudioSource*> playingSources() const;
    AudioListener* activeListener() const;

    // For the components.
    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void Add(AudioListener* l);
    void Remove(AudioListener* l);
    VoiceSettings SettingsFor(const AudioSource& s) const;

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    float masterVolume_ = 1;
    bool masterMute_ = false;
};

}  // namespace eng
