// The frame step (first-frames sorting, booster lifetime, clock), the boosters and
// the pause.
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/render/TrailRenderer.h"
#include "level/GameController.h"
#include "level/IPlayingButtonListenner.h"
#include "level/audio/AudioManager.h"
#include "level/effects/follow.h"
#include "level/effects/shinning.h"
#include "level/markers/CPManager.h"
#include "level/markers/CheckManager.h"
#include "level/replay/ReplayController.h"
#include "level/runner/ThirdPersonController.h"
#include "persistence/FileUtils.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Item.h"

namespace {

constexpr const char* kGameControllerClockTag = "GameController";
constexpr int kBoots = 1, kShield = 2, kFreeze = 3, kDope = 4;
constexpr float kLastSeconds = 2;  // the shield blinks and the dope pulses this long before the end
constexpr float kDopeGravity = 40, kGravity = 20;

}  // namespace

// The order counts: BoosterStep ends an expired freeze before ClockStep asks for it, so the clock
// runs again in the same frame. A replay holds all three steps.
void GameController::Update() {
    if (isReplay) return;
    FirstFramesSort();
    BoosterStep();
    ClockStep();
}

// count starts at 0 and is tested before it rises, so the sorting happens on the seventh call.
// Frames spent in a replay are not counted, and clearing sort makes this a one-time step.
void GameController::FirstFramesSort() {
    if (!sort || isEndless) return;
    if (count == 6) {
        if (cp) cp->sort();
        if (check_manager) check_manager->sort();
        if (replay) replay->Init();
        sort = false;
    }
    ++count;
}

void GameController::BoosterStep() {
    if (!itemActive() || !used_item) return;
    const float elapsed = eng::Time::time() - item_time;
    // Expiry is tested before the warning effects. For a booster of 10 seconds nothing happens
    // below 8, the effect runs from 8 up to 10, and at 10 itemStop ends it.
    if (elapsed >= used_item->time) {
        itemStop();
        return;
    }
    if (elapsed < used_item->time - kLastSeconds) return;
    if (used_type == kShield) {
        if (auto* blink = item_o ? item_o->GetComponentInChildren<shinning>() : nullptr) blink->change();
    } else if (used_type == kDope && m) {
        // Green and blue move together by 10 per second, swinging the clothes between red and
        // white. From red with fff at -1, a frame of 0.02 s gives v = -0.2 and turns fff to 1; v
        // then climbs 0.2 a frame until it reaches 1 and turns back. It can pass a bound by one
        // step before turning.
        const float v = m->color().g + eng::Time::deltaTime() * static_cast<float>(fff) * 10;
        m->setColor({1, v, v, 1});
        if (fff <= 0 && v <= 0) fff = 1;
        if (fff >= 1 && v >= 1) fff = -1;
    }
}

void GameController::ClockStep() {
    // Endless mode does not wait for gamestart and leaves the HUD's time alone.
    if (isEndless) {
        last_time += eng::Time::deltaTime();
        return;
    }
    const bool frozen = itemActive() && used_type == kFreeze;
    const bool won = playerController && playerController->win;
    // Time counts from the first touch to the finish, except while the runner is dead or a freeze
    // is active. The HUD is still refreshed when it stands.
    if (gamestart && eng::Time::timeScale() != 0 && !won && !isReplay && !player_die && !frozen)
        last_time += eng::Time::deltaTime();
    // Whole played seconds are subtracted: with a target of 150, 12.7 seconds played shows 138,
    // and from 150 on it shows 0.
    if (IPlayingButtonListenner* h = hud())
        h->setTime(last_time < static_cast<float>(current_time) ? current_time - static_cast<int>(std::floor(last_time))
                                                                : 0);
}

void GameController::useItem() {
    // item_time stays non-zero after a booster has ended, which limits an attempt to one booster
    // until gameRestart clears it.
    if (item_time != 0 || !playerController || !playerController->isControllable || !item || item->count <= 0) return;
    const int type = item_type;
    // The shield's effect is looked up first: without it the booster is not taken.
    std::shared_ptr<eng::Template> shield;
    if (type == kShield) {
        const std::string path = "ItemEffect/" + std::to_string(type);
        shield = eng::Resources::Load<eng::Template>(path);
        if (!shield) {
            eng::Log::error(kGameControllerClockTag,
                            "no booster effect template at \"" + path + "\"; the booster was not used");
            return;
        }
    }
    IPlayingButtonListenner* h = hud();
    if (h) {
        if (eng::Component* button = h->daoju()) button->gameObject()->SetActive(false);
    }
    // The refusals all lie above this point, so a booster that cannot be used costs nothing.
    item->count -= 1;
    item->save();
    const std::string key = "item_use_times" + std::to_string(type);
    const int n = fileutils->ReadInt(key) + 1;
    fileutils->WriteFile(key, n);
    ZendalLogger::Instance().Booster_Use(environment->game_days, type, n);

    // From here itemActive is true, and the type and record are held apart from the player's
    // current selection.
    item_time = eng::Time::time();
    used_type = type;
    used_item = item;
    if (audio) audio->useItem(type);
    ThirdPersonController& runner = *playerController;
    if (shield) {
        item_o = eng::Instantiate(*shield);
        if (auto* fol = item_o->GetComponentInChildren<follow>()) fol->tt = runner.transform();
    }
    // Applied for every type; itemStop subtracts the same record's values, so these two places
    // must change together.
    runner.jumpHeight += item->jump;
    runner.runSpeed += item->speed;
    if (type == kShield) runner.whosyourdaddy = true;
    if (type == kBoots && runner.trail) runner.trail->gameObject()->SetActive(true);
    if (type == kDope) {
        if (m) m->setColor({1, 0, 0, 1});
        runner.gravity = kDopeGravity;
    }
}

void GameController::itemStop() {
    // Once per booster: a second call would take its speed off twice.
    if (!itemActive()) return;
    // Set before the early return below, so the booster counts as ended even when there is no
    // runner to restore.
    use_item = true;
    if (item_o) eng::Destroy(item_o.get());
    item_o = nullptr;
    if (!playerController || !used_item) return;
    ThirdPersonController& runner = *playerController;
    runner.runSpeed -= used_item->speed;
    runner.jumpHeight -= used_item->jump;
    if (used_type == kShield) runner.whosyourdaddy = false;
    if (used_type == kBoots && runner.trail) runner.trail->gameObject()->SetActive(false);
    if (used_type == kDope) {
        if (m) m->setColor({1, 1, 1, 1});
        // Returns to the constant and not to a saved value, so a change of the runner's normal
        // gravity has to be made here too.
        runner.gravity = kGravity;
    }
}

// A toggle. At a scale of 0.5 it saves 0.5 and stops the game, and the next call brings 0.5 back.
// The scale is saved before it is zeroed; otherwise the resume would restore 0.
void GameController::pause() {
    if (eng::Time::timeScale() == 0) {
        eng::Time::setTimeScale(tt);
    } else {
        tt = eng::Time::timeScale();
        eng::Time::setTimeScale(0);
    }
}
