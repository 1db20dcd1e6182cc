#pragma once
// The game's sound facade: one component singleton per scene on "_AudioManager".
// It knows every sound by name, loads each sound object once per process from
// "Audio/prefeb/" + name (the objects survive scene loads and each new facade
// registers them again), picks each scene's music and offers one call per game
// event. Music is loaded everywhere; effects only on the high tier, 2 s after the
// facade is made. The sounds of play events are silent while a replay plays.
// Muting follows the profile's voice setting: every registered source is muted.
//
// Split by topic: AudioManager.cpp (creation, registration, music, mute),
// AudioManager_events.cpp (event and looping sounds).
#include <string>

#include "engine/Routine.h"
#include "framework/sounds/AbsSoundManager.h"

namespace Corvel::Constant {
class MyEnvironment;
}

class AudioManager : public Qv::Sounds::AbsSoundManager<AudioManager> {
    ENG_OBJECT(AudioManager, Qv::Sounds::AbsSoundManager<AudioManager>)

    static constexpr const char* kTemplateFolder = "Audio/prefeb/";
    static constexpr float kEffectsDelay = 2;  // seconds after creation

    std::string win = "Music_Win";
    std::string fail = "Music_Fail";
    std::string button = "Effect_button";
    std::string step = "Effect_step";
    std::string run = "Effect_run";
    std::string splash = "Effect_splash";
    std::string booster = "Effect_booster";  // followed by the booster number
    std::string bgm;                         // the current scene's music
    std::string tan = "Effect_jump";
    std::string land = "Effect_land_common";
    std::string fall = "Effect_land_heavy";
    std::string punch = "Effect_punch";
    std::string wheel = "Effect_wheel";
    std::string impact = "Effect_impact";
    std::string moveplatform = "Effect_moveplatform";
    std::string buy_booster = "Effect_buy_booster";
    std::string fire = "Effect_fire";
    std::string star = "Effect_star";
    std::string hit = "Effect_hit_0";        // followed by the character number
    std::string jump = "Effect_jump_0";      // followed by the character number
    std::string scream = "Effect_scream_0";  // followed by the character number
    bool toggle = true;                      // sound on
    int w = 0;                               // wheel sounds started and not yet stopped
    int m = 0;                               // moving-platform sounds started and not yet stopped
    Corvel::Constant::MyEnvironment* environment = nullptr;

    void Awake() override;

    // The scene object of that name, else a copy of its template kept across loads;
    // its audio source, registered with the base (null, logged, when there is no
    // such sound).
    eng::AudioSource* getAudio(const std::string& name);
    void Begin();
    void BGM();
    void Toggle();
    void voice(bool on);

    void click();
    void Star();
    void Buybooster();
    void useItem(int type);
    void Jump();
    void Hit();
    void Scream();
    void Tan();
    void Impact();
    void Punch();
    void Land();
    void Fall();
    void Splash();
    void Step(bool t);
    void Run(bool t);
    void Wheel(bool t);
    void Moveplatform(bool t);
    void Obstacle(int type, bool t);
    void Win();
    void Fail();

private:
    eng::Routine LoadEffects();
    // Play events are silent while the level replays.
    static bool Replaying();
    void PlayEventEffect(const std::string& name);
    void ApplyMute(eng::AudioSource* source) const;
    void Looping(const std::string& name, bool on);
    void Counted(const std::string& name, int& counter, bool on);
};
