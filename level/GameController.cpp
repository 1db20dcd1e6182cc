/*
 * Brings the level controller up and holds the small operations its other parts share. Awake
 * claims the shared instance and runs Create, which turns the profile's selection into record
 * pointers and template paths, refuses a selection without records and then hands the paths to
 * InitLevel. Start follows with the first HUD time and the audio manager. gameStart opens an
 * attempt by clearing player_die and setting gamestart, two flags the clock step waits on. The
 * chosen booster follows the profile through an event that Create subscribes to and OnDestroy
 * leaves.
 */
#include "level/GameController.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "framework/scenes/SceneManager.h"
#include "level/IPlayingButtonListenner.h"
#include "level/audio/AudioManager.h"
#include "level/effects/FollowBackground.h"
#include "level/endless/EndlessManager.h"
#include "level/markers/CPManager.h"
#include "level/markers/CheckManager.h"
#include "level/obstacles/Reset.h"
#include "level/replay/ReplayController.h"
#include "level/runner/FingerListenner.h"
#include "level/runner/SmoothFollow.h"
#include "level/runner/TextController.h"
#include "level/runner/ThirdPersonController.h"
#include "persistence/FileUtils.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Item.h"
#include "profile/info/Level.h"

ENG_REGISTER(GameController) {
    ENG_FIELD(freshman);
    ENG_FIELD(low);
    ENG_FIELD(Background);
    ENG_FIELD(Level);
    ENG_FIELD(player);
    ENG_FIELD(Start_Platform);
    ENG_FIELD(End_Platform);
    ENG_FIELD(Start_Position);
    ENG_FIELD(cp);
    ENG_FIELD(check_manager);
    ENG_FIELD(replay);
    ENG_FIELD(camera);
    ENG_FIELD(isEndless);
    ENG_FIELD(follow_background);
    ENG_FIELD(ui);
    ENG_FIELD(e);
}

namespace {

constexpr const char* kGameControllerTag = "GameController";
constexpr int kFlag = 11;  // the value of the one-time preference flags

}  // namespace

// A second controller does not take over a live instance, yet it still builds its own level.
void GameController::Awake() {
    if (!instance) instance = this;
    if (!Create()) eng::Log::error(kGameControllerTag, "the level was not built; see the lines above");
}

// The creation steps; false when the selection or the level could not be built.
bool GameController::Create() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    fileutils = &FileUtils::getInstance();
    if (environment->yindao && !freshman) environment->yindaojiesu();

    scene = environment->getScene(environment->Scene());
    isReplay = false;
    replay_switch = environment->Replay();
    gamestart = false;
    sceneManager = Qv::Scenes::SceneManager::GetInstance();

    l = environment->getCurrentLevel();
    // Without a level record the default target stays, and the record check below stops the build
    // anyway.
    if (l) current_time = l->target_time;

    // The direct call seeds item and item_type; the subscription then keeps them in step with
    // later changes of the profile's choice.
    setItem(environment->Item());
    environment->onItemChange.add(this, &GameController::setItem);

    const std::string sceneNumber = std::to_string(environment->Scene());
    // The tutorial has a course of its own in the first scene.
    s1 = freshman ? "Scenes/1/tutorial" : "Scenes/" + sceneNumber + "/lv_" + std::to_string(environment->Lv());
    // The 0 is a fixed prefix, not padding: character 3 gives "character_03", 12 would give
    // "character_012".
    s2 = std::string(low ? "Character_low" : "Character") + "/character_0" + std::to_string(environment->Character());
    c = environment->getCharactor(environment->Character());

    // A selection the catalogue does not know cannot be played.
    std::string missing;
    // The gaps are collected before failing, so one log line names them all.
    if (!scene) missing += " scene " + sceneNumber + ";";
    if (!l) missing += " level " + sceneNumber + "-" + std::to_string(environment->Lv()) + ";";
    if (!c) missing += " character " + std::to_string(environment->Character()) + ";";
    if (!item) missing += " booster " + std::to_string(item_type) + ";";
    if (!missing.empty()) {
        eng::Log::error(kGameControllerTag, "the catalogue has no record of the chosen" + missing);
        return false;
    }

    // Must stay behind the checks above: InitLevel reads the life, speed and jump of c without a
    // null test.
    if (!InitLevel(s1, s2)) return false;

    f = gameObject()->GetComponent<FingerListenner>();
    sort = true;
    count = 0;

    ZendalLogger& log = ZendalLogger::Instance();
    // A low-tier scene is logged as a numbered level even when isEndless is set; the other branch
    // needs isEndless with low off.
    if (!isEndless || low) {
        const std::string key = "first_open_" + std::to_string(nLevel());
        // The stored flag limits the first-play event to once per level, while the replay event
        // below goes out at each creation.
        if (!fileutils->ReadFile(key)) {
            fileutils->WriteFile(key, kFlag);
            log.Level_Play_First(nLevel());
        }
        log.Level_Play_Replay(nLevel());
    } else {
        if (eng::GameObject* g = eng::GameObject::Find("EndlessManager"))
            endless_manager = g->GetComponent<EndlessManager>();
        log.Level_Play_Replay(-1);
        if (!fileutils->ReadFile("first_open_endless")) {
            fileutils->WriteFile("first_open_endless", kFlag);
            log.Endless_Play_First(environment->game_days);
        }
    }
    return true;
}

void GameController::Start() {
    if (IPlayingButtonListenner* h = hud())
        h->setTime(current_time);
    else if (ui)
        eng::Log::error(kGameControllerTag, "ui \"" + ui->gameObject()->name() + "\" is no in-play HUD");
    // Null before this point, so the booster, star and win code test audio before using it.
    audio = AudioManager::Instance();
}

// Without the removal the profile's event would still call into a destroyed controller.
void GameController::OnDestroy() {
    if (environment) environment->onItemChange.remove(this, &GameController::setItem);
}

// A cast across to an interface: it gives null for an unset ui as well as for a component of
// another kind.
IPlayingButtonListenner* GameController::hud() const {
    return dynamic_cast<IPlayingButtonListenner*>(ui.get());
}

eng::GameObject* GameController::InitResources(const std::string& path) {
    auto t = eng::Resources::Load<eng::Template>(path);
    if (!t) {
        eng::Log::error(kGameControllerTag, "no template at \"" + path + "\"");
        return nullptr;
    }
    return eng::Instantiate(*t);
}

// Keeps two generations of snapshots: those of the previous root move to last_r and resets is
// refilled from the new one. When resets is empty, last_r stays as it was; a null root leaves
// resets empty.
void GameController::Init(eng::Transform* root) {
    if (!resets.empty()) last_r = resets;
    resets.clear();
    if (!root) return;
    for (::Reset* r : root->gameObject()->GetComponentsInChildren<::Reset>()) resets.emplace_back(r);
}

void GameController::Reset() {
    // Over copies: a restore may switch objects on that hold further snapshots.
    for (auto& r : std::vector<eng::Ref<::Reset>>(resets))
        if (r) r->doit();
    for (auto& r : std::vector<eng::Ref<::Reset>>(last_r))
        if (r) r->doit();
}

// Does nothing without a runner, which is the state after a failed build.
void GameController::gameStart() {
    if (!playerController) return;
    IPlayingButtonListenner* h = hud();
    if (!low && h) {
        h->initLife(life);
        h->CloseTips();
        h->ShowGame();
    }
    if (!low && freshman) {
        if (auto* text = gameObject()->GetComponent<TextController>()) text->ShowGesture(0);
    }
    playerController->gameStart();
    player_die = false;
    if (h) h->setTime(current_time);
    gamestart = true;
    last_time = 0;
}

// Emptiness is tested first because the random index needs at least one entry; an unfilled slot
// can still be drawn and then shows nothing.
void GameController::showExpression() {
    if (e_num > 3 || e.empty()) return;
    const auto& pick = e[static_cast<size_t>(eng::Random::global().range(0, static_cast<int>(e.size())))];
    if (!pick) return;
    eng::Instantiate(*pick.get())->SetActive(true);
}

void GameController::setItem(int type) {
    item_type = type;
    item = environment->getItem(type);
}

int GameController::nLevel() const {
    return environment->nLevel();
}

// The target travels as a parameter of the Loading scene, so it is set before that scene is
// requested.
void GameController::LoadScene(const std::string& target) {
    sceneManager->SetSceneParams("Loading", eng::Json{{"Scene", target}});
    eng::SceneManager::LoadScene("Loading");
}
