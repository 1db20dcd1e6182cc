#pragma once
// The level controller: one per level scene, on the scene object "GameController".
// At creation it builds the level from templates chosen by the profile (background,
// start terrain, start platform, body, end platform, runner), chains the platforms,
// dresses the runner and logs the opening events; play begins at the first touch.
// While the level runs it keeps the clock, times the booster, carries each death
// through transition, replay, respawn and revive, and at the finish works out the
// stars and writes the records.
//
// Split by topic: GameController.cpp (creation, first frame, small operations),
// _build.cpp (the level build), _clock.cpp (frame step, clock, boosters, pause),
// _death.cpp (deaths, replay, revive), _win.cpp (bonus star, win, restart, leaving).
//
// Other components read the public fields directly, as the level's data model.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"

namespace Corvel::Constant {
class MyEnvironment;
}
namespace Corvel::Info {
class Character;
class Item;
class Level;
class Scene;
}  // namespace Corvel::Info
namespace Qv::Scenes {
class SceneManager;
}
class FileUtils;

class AudioManager;
class CheckManager;
class CPManager;
class EndlessManager;
class FingerListenner;
class FollowBackground;
class IPlayingButtonListenner;
class ReplayController;
class Reset;
class SmoothFollow;
class ThirdPersonController;

class GameController : public eng::Component {
    ENG_OBJECT(GameController, eng::Component)

    // The live controller: the first one made while none lives.
    static inline eng::Ref<GameController> instance;

    bool freshman = false;  // scene setting: the tutorial level
    eng::Ref<AudioManager> audio;
    Qv::Scenes::SceneManager* sceneManager = nullptr;
    eng::Ref<eng::Transform> win;  // the finish point, set by the finish trigger
    bool low = false;              // scene setting: the low-tier scene
    std::vector<eng::Ref<::Reset>> resets;
    std::vector<eng::Ref<::Reset>> last_r;
    eng::Ref<ThirdPersonController> playerController;
    eng::Ref<eng::GameObject> Background;
    eng::Ref<eng::GameObject> Level;
    eng::Ref<eng::GameObject> player;
    float last_time = 0;  // seconds played in this attempt
    bool gamestart = false;
    eng::Ref<eng::GameObject> star;  // the bonus star, registered by its trigger
    eng::Ref<FingerListenner> f;
    std::string s1;  // level body path
    std::string s2;  // runner path
    eng::Ref<eng::Transform> Start_Platform;
    eng::Ref<eng::Transform> End_Platform;
    eng::Ref<eng::Transform> Start_Position;
    eng::Ref<CPManager> cp;
    eng::Ref<CheckManager> check_manager;
    bool isReplay = false;
    eng::Ref<ReplayController> replay;
    bool replay_switch = false;
    eng::Ref<SmoothFollow> camera;
    bool isEndless = false;  // scene setting: endless mode
    Corvel::Info::Level* l = nullptr;
    FileUtils* fileutils = nullptr;
    eng::Ref<EndlessManager> endless_manager;
    eng::Ref<FollowBackground> follow_background;
    int life = 5;
    int current_time = 150;  // target seconds
    Corvel::Constant::MyEnvironment* environment = nullptr;
    // The HUD (scene setting): a component implementing IPlayingButtonListenner.
    eng::Ref<eng::Component> ui;
    Corvel::Info::Character* c = nullptr;
    bool player_die = true;
    int star_num = 0;
    int resurrection_times = 0;
    int e_num = 0;
    std::vector<eng::Ref<eng::GameObject>> e;  // expression effects, scene setting
    float item_time = 0;                       // game time of the booster's use; 0 while none was used
    int item_type = 1;
    Corvel::Info::Item* item = nullptr;
    Corvel::Info::Scene* scene = nullptr;
    eng::Ref<eng::GameObject> item_o;  // the shield effect while it lasts
    std::shared_ptr<eng::Material> m;  // the runner's clothes
    int x = 0;                         // low-tier deaths towards the next advert
    bool use_item = false;             // the booster of this attempt has ended
    bool sort = true;
    int count = 0;
    int fff = -1;
    // The time scale saved by pause. 1 until then, so a resume that finds the game
    // stopped by something else never leaves it stopped.
    float tt = 1;

    // The booster in use, taken at useItem: its end undoes this one's effects even
    // when the player has picked another booster since.
    int used_type = 0;
    Corvel::Info::Item* used_item = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The HUD, or null when the scene has none (or its `ui` is no HUD).
    IPlayingButtonListenner* hud() const;

    // A new copy of the template at path; null (and an error naming the path) when
    // there is none.
    eng::GameObject* InitResources(const std::string& path);
    // Builds what the scene does not hold yet; on a missing piece it logs the path
    // and leaves nothing of this build behind. True when the level stands.
    bool InitLevel(const std::string& levelPath, const std::string& runnerPath);
    void Init(eng::Transform* root);
    void Reset();
    void gameStart();
    void showExpression();
    void setItem(int type);
    void InitTarget() {}
    void LevelReady() {}
    void removeLevel() {}
    void SkipBeforeStart() {}

    // Boosters and pause.
    void useItem();
    void itemStop();
    // A booster was used in this attempt and has not ended yet.
    bool itemActive() const { return item_time != 0 && !use_item; }
    void pause();

    // Deaths, replay and revive.
    void playerDie();
    void transitionEnd();
    void replayBegin();
    void replayClose();
    void backToGame();
    void resurrection();
    void replaySwitchChange();

    // Win and leaving.
    void getStar();
    void Win();
    void next();
    void quit();
    void gameRestart();

    // The stars a win earns now.
    int starsOfWin() const;

private:
    bool Create();
    void FirstFramesSort();
    void BoosterStep();
    void ClockStep();
    void Respawn();
    void LoadScene(const std::string& target);
    int nLevel() const;
};
