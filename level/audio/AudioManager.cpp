#include "level/audio/AudioManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "profile/constant/MyEnvironment.h"

ENG_REGISTER(AudioManager) {}

namespace {

constexpr const char* kAudioManagerTag = "AudioManager";

const char* const kMusic[] = {"Music_Win",       "Music_Fail",      "Music_Menu",     "Music_Playing_1",
                              "Music_Playing_2", "Music_Playing_3", "Music_Playing_4"};
const char* const kEffects[] = {"Effect_button",      "Effect_step",         "Effect_splash", "Effect_jump",
                                "Effect_land_common", "Effect_land_heavy",   "Effect_punch",  "Effect_wheel",
                                "Effect_impact",      "Effect_moveplatform", "Effect_run",    "Effect_buy_booster",
                                "Effect_fire",        "Effect_star"};
const char* const kPerNumber[] = {"Effect_booster", "Effect_hit_0", "Effect_jump_0", "Effect_scream_0"};

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

void AudioManager::Awake() {
    Qv::Cs::SingletonScript<AudioManager>::Awake();
    // The first facade of a scene registers the sounds; a second one has removed
    // itself and only restarts the scene's music on the first.
    AudioManager* self = Instance();
    if (self->audioSources.empty()) {
        self->environment = &Corvel::Constant::MyEnvironment::GetInstance();
        if (!self->environment->Voice()) self->Toggle();
        for (const char* name : kMusic) {
            // Music the last scene's facade left playing becomes this one's, so that
            // Begin can stop it: otherwise two tunes would play on over each other.
            eng::AudioSource* music = self->getAudio(name);
            if (music && music->isPlaying()) self->Enqueue(music, self->currentMusics, kMusicCount);
        }
        self->StartRoutine(self->LoadEffects());
    }
    self->Begin();
}

eng::Routine AudioManager::LoadEffects() {
    co_yield eng::WaitSeconds{kEffectsDelay};
    if (!environment->getHigh()) co_return;
    for (const char* name : kEffects) getAudio(name);
    for (int n = 1; n <= 4; ++n)
        for (const char* name : kPerNumber) getAudio(name + std::to_string(n));
}

eng::AudioSource* AudioManager::getAudio(const std::string& name) {
    eng::GameObject* holder = eng::GameObject::Find(name);
    if (!holder) {
        // One missing sound is reported and stays silent; the others still register.
        const std::string path = kTemplateFolder + name;
        auto t = eng::Resources::Load<eng::Template>(path);
        if (!t) {
            eng::Log::error(kAudioManagerTag, "no sound template at \"" + path + "\"");
            return nullptr;
        }
        holder = eng::Instantiate(*t);
        holder->setName(name);
        eng::DontDestroyOnLoad(holder);
    }
    eng::AudioSource* source = holder->GetComponent<eng::AudioSource>();
    if (!source) {
        eng::Log::error(kAudioManagerTag, "sound object \"" + name + "\" has no audio source");
        return nullptr;
    }
    audioSources.emplace_back(source);
    ApplyMute(source);
    return source;
}

void AudioManager::Begin() {
    w = 0;
    m = 0;
    eng::Scene* active = eng::SceneManager::GetActiveScene();
    const std::string sceneName = active ? active->name() : std::string();
    if (contains(sceneName, "Loading")) return;
    if (!environment) environment = &Corvel::Constant::MyEnvironment::GetInstance();
    bgm = contains(sceneName, "Playing") ? "Music_Playing_" + std::to_string(environment->Scene()) : "Music_Menu";
    if (!IsPlaying(bgm)) {
        StopAllMusic();
        PlayMusic(bgm);
    }
}

void AudioManager::BGM() {
    PlayMusic(bgm);
}

void AudioManager::Toggle() {
    toggle = !toggle;
    if (!environment) environment = &Corvel::Constant::MyEnvironment::GetInstance();
    environment->setVoice(toggle);
    // The facade's place is kept as the sound's "position" for anything that listens
    // there; what the player hears is the mute of every registered source.
    transform()->setPosition(toggle ? eng::Vector3{0, 0, 0} : eng::Vector3{100, 100, 100});
    for (auto& s : audioSources) ApplyMute(s.get());
}

void AudioManager::voice(bool) {
    Toggle();
}

void AudioManager::ApplyMute(eng::AudioSource* source) const {
    if (source) source->mute = !toggle;
}

void AudioManager::Win() {
    StopAllMusic();
    StopAllEffect();
    PlayMusic(win);
    PlayEffect(fire);
}

void AudioManager::Fail() {
    StopAllEffect();
    StopAllMusic();
    PlayMusic(fail);
}
