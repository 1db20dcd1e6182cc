// A death and what follows it: the transition page, the replay, the respawn, the
// back page or the paid revive.
#include "level/GameController.h"
#include "level/IPlayingButtonListenner.h"
#include "level/replay/ReplayController.h"
#include "level/runner/SmoothFollow.h"
#include "level/runner/ThirdPersonController.h"
#include "persistence/FileUtils.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/host/testAndroid.h"

namespace {

constexpr int kDeathsPerAdvert = 6;  // low tier

}  // namespace

void GameController::playerDie() {
    IPlayingButtonListenner* h = hud();
    if (low) {
        if (++x >= kDeathsPerAdvert) {
            x = 0;
            testAndroid::showAds();
        }
        player_die = true;
        if (playerController) playerController->Relive();
        if (camera) camera->reset();
        if (h) h->lowDie();
        return;
    }
    itemStop();
    // Set before the sequence runs: its end (the back page) is what clears it.
    player_die = true;
    if (freshman) {
        transitionEnd();
        return;
    }
    life -= 1;
    if (h) {
        h->setLife(life);
        if (eng::Component* page = h->transitionPage()) page->setEnabled(true);
    }
}

void GameController::transitionEnd() {
    // No recorder in the scene means no replay: straight to the respawn.
    if (replay_switch && !isEndless && !low && !freshman && replay) {
        replayBegin();
        return;
    }
    Respawn();
}

void GameController::Respawn() {
    if (playerController) playerController->Relive();
    if (camera) camera->reset();
    if (IPlayingButtonListenner* h = hud()) h->ShowBackPage();
}

void GameController::replayBegin() {
    isReplay = true;
    if (replay) replay->begin();
    if (IPlayingButtonListenner* h = hud()) h->ShowReplay(true);
}

void GameController::replayClose() {
    isReplay = false;
    if (IPlayingButtonListenner* h = hud()) h->ShowReplay(false);
    if (replay) replay->removeOld();
    Respawn();
}

void GameController::backToGame() {
    if (life > 0) player_die = false;
}

void GameController::resurrection() {
    life += 1;
    if (IPlayingButtonListenner* h = hud()) {
        h->setLife(life);
        h->huo();
    }
    player_die = false;
    if (!fileutils->ReadFile("first_resurrection")) {
        fileutils->WriteFile("first_resurrection", 11);
        ZendalLogger::Instance().Level_Revive(isEndless ? -1 : nLevel());
    }
}

void GameController::replaySwitchChange() {
    replay_switch = !replay_switch;
    environment->setReplay(replay_switch);
    if (!replay_switch && replay) replay->removeOld();
}
