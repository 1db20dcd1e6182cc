// The bonus star, the finish with its stars and records, the restart in place and
// leaving the level through "Loading".
#include <cmath>

#include "engine/Time.h"
#include "level/GameController.h"
#include "level/IPlayingButtonListenner.h"
#include "level/audio/AudioManager.h"
#include "level/effects/follow.h"
#include "level/endless/EndlessManager.h"
#include "level/replay/ReplayController.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyAchievement.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/testAndroid.h"
#include "profile/info/Character.h"
#include "profile/info/Level.h"
#include "profile/info/Scene.h"

namespace {

// 1023 is 2^10 - 1, so the comparison in Win holds once all ten bits are set.
constexpr int kAllLevels = 1023;  // bits 0 to 9 of a scene's finished levels

}  // namespace

void GameController::getStar() {
    // Non-zero once the star is taken or the level is won; gameRestart sets it back to 0.
    if (star_num != 0) return;
    star_num = 1;
    // The star counts even when its effect is missing (InitResources logs that).
    if (eng::GameObject* effect = InitResources("Effects/Star")) {
        if (auto* fol = effect->GetComponentInChildren<follow>(); fol && playerController)
            fol->tt = playerController->transform();
    }
    if (audio) audio->Star();
}

// One star for finishing, one for beating the target and one for the bonus star. With a target of
// 150, a finish at 149.9 with the bonus gives 3, and one at 150 without it gives 1.
int GameController::starsOfWin() const {
    if (low) return 3;
    return 1 + (last_time < static_cast<float>(current_time) ? 1 : 0) + (star_num == 1 ? 1 : 0);
}

void GameController::Win() {
    if (!playerController || playerController->win) return;
    ThirdPersonController& runner = *playerController;
    // Guards against a second finish and also stops the clock, since ClockStep reads it.
    runner.win = true;
    if (win) runner.transform()->setPosition(win->position());
    itemStop();
    const int seconds = static_cast<int>(std::floor(last_time));
    ZendalLogger::Instance().Level_Time(environment->game_days, nLevel(), seconds);
    if (audio) audio->Win();
    // star_num changes meaning here, from the bonus flag to the total. starsOfWin expects the
    // flag, so a call after this line would turn a total of 3 into 2.
    star_num = starsOfWin();

    if (freshman) {
        environment->NoviceguidanceFinish();
    } else if (l && scene) {
        // A best time of 0 means no record yet. The exact time is compared but whole seconds are
        // stored: against 41, a run of 41.6 is no improvement, while 40.9 stores 40.
        if (l->best_time == 0 || last_time < static_cast<float>(l->best_time)) l->best_time = seconds;
        if (l->star < star_num) {
            // Just the gain goes to the profile's total: rising from 1 to 3 stars adds 2. It must
            // be worked out before l->star is overwritten.
            environment->setStar(environment->Star() + star_num - l->star);
            l->star = star_num;
        }
        if (l->complete == 0) {
            l->complete = 1;
            ZendalLogger::Instance().Level_Complete_First(nLevel());
            // Levels count from 1, so level 3 sets bit 2, value 4. This runs on a level's first
            // completion, which keeps later wins from reporting the achievement again.
            scene->complete |= 1 << (environment->Lv() - 1);
            if (scene->complete == kAllLevels) Corvel::Constant::MyAchievement::GetInstance().Complete(scene->num + 5);
            environment->setLevel_record(nLevel());
        }
        scene->save();
        l->save();
        environment->unlock();
    }

    if (low) {
        testAndroid::showAds();
        next();
    } else if (IPlayingButtonListenner* h = hud()) {
        h->Win();
    }
}

void GameController::next() {
    if (freshman) {
        quit();
        return;
    }
    Corvel::Info::Level* following = environment->nextLv();
    std::string target;
    // With no following level the run ends at the main scene and no energy is spent.
    if (!following) {
        target = "Main";
    } else if (low) {
        // Straight on into the next level, which spends its energy; with none left
        // the level list.
        if (environment->Power() > 0) {
            target = "Playing_low";
            environment->setPower(environment->Power() - 1);
        } else {
            target = "GameList";
        }
    } else if (following->have == 1) {
        target = "Playing";
        environment->setPower(environment->Power() - 1);
    } else {
        target = "GameList";
    }
    LoadScene(target);
}

void GameController::quit() {
    // The time scale is global, so leaving from a pause without this would carry the stopped time
    // into the next scene.
    if (eng::Time::timeScale() == 0) eng::Time::setTimeScale(tt);
    LoadScene(!low && isEndless ? "Character" : "GameList");
}

void GameController::gameRestart() {
    if (audio) audio->Begin();
    // pause is a toggle, so it is called just when time is stopped.
    if (eng::Time::timeScale() == 0) pause();
    // Must come before the fields below are cleared: itemStop needs item_time and used_item to
    // take the booster's effects off the runner.
    itemStop();
    use_item = false;
    item_time = 0;
    used_type = 0;
    used_item = nullptr;
    if (star) star->SetActive(true);
    last_time = 0;
    star_num = 0;
    resurrection_times = 0;
    if (replay) replay->removeOld();
    if (IPlayingButtonListenner* h = hud()) h->setTime(current_time);
    // The clock now stands until gameStart sets this again.
    gamestart = false;
    if (c) life = c->life;
    if (playerController) playerController->restart();
    Reset();
    if (isEndless && endless_manager) endless_manager->restart();
    // Endless play is logged as -1 and a low-tier scene by its level number, as in Create.
    ZendalLogger::Instance().Level_Play_Replay(!isEndless || low ? nLevel() : -1);
}
