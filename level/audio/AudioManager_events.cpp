// One sound per game event; the play events keep quiet while a replay plays.
#include "level/GameController.h"
#include "level/audio/AudioManager.h"
#include "profile/constant/MyEnvironment.h"

bool AudioManager::Replaying() {
    GameController* game = GameController::instance.get();
    return game && game->isReplay;
}

void AudioManager::PlayEventEffect(const std::string& name) {
    if (!Replaying()) PlayEffect(name);
}

namespace {

int character() {
    return Corvel::Constant::MyEnvironment::GetInstance().Character();
}

}  // namespace

void AudioManager::click() {
    PlayEffect(button);
}
void AudioManager::Star() {
    PlayEffect(star);
}
void AudioManager::Buybooster() {
    PlayEffect(buy_booster);
}
void AudioManager::useItem(int type) {
    PlayEventEffect(booster + std::to_string(type));
}
void AudioManager::Jump() {
    PlayEventEffect(jump + std::to_string(character()));
}
void AudioManager::Hit() {
    PlayEventEffect(hit + std::to_string(character()));
}
void AudioManager::Scream() {
    PlayEventEffect(scream + std::to_string(character()));
}
void AudioManager::Tan() {
    PlayEventEffect(tan);
}
void AudioManager::Impact() {
    PlayEventEffect(impact);
}
void AudioManager::Punch() {
    PlayEventEffect(punch);
}
void AudioManager::Land() {
    PlayEventEffect(land);
}
void AudioManager::Fall() {
    PlayEventEffect(fall);
}
void AudioManager::Splash() {
    PlayEventEffect(splash);
}

void AudioManager::Looping(const std::string& name, bool on) {
    if (Replaying()) StopEffect(name);
    if (on) {
        if (!IsPlaying(name)) PlayEffect(name);
    } else if (IsPlaying(name)) {
        StopEffect(name);
    }
}

void AudioManager::Step(bool t) {
    Looping(step, t);
}
void AudioManager::Run(bool t) {
    Looping(run, t);
}

// Started and stopped by several obstacles at once: the sound stops with the last
// one. A stop with nothing started (a platform stopping after Begin zeroed the
// count at a restart) leaves the count at 0, so later sounds still stop.
void AudioManager::Counted(const std::string& name, int& counter, bool on) {
    if (on) {
        ++counter;
        PlayEffect(name);
        return;
    }
    if (counter <= 0) return;
    if (counter == 1) StopEffect(name);
    --counter;
}

void AudioManager::Wheel(bool t) {
    Counted(wheel, w, t);
}
void AudioManager::Moveplatform(bool t) {
    Counted(moveplatform, m, t);
}

void AudioManager::Obstacle(int type, bool t) {
    if (type == 0)
        Wheel(t);
    else if (type == 1)
        Moveplatform(t);
}
