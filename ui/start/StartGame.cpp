/*
 * Scales the logo on enabling, then hands over to the loading scene from a routine, so the wait
 * does not block the frame.
 */
#include "ui/start/StartGame.h"

#include <algorithm>

#include "engine/SceneManager.h"
#include "engine/Screen.h"

ENG_REGISTER(StartGame) { ENG_FIELD(LogoTrans); }

void StartGame::OnEnable() {
    eng::Transform* logo = LogoTrans.get();
    if (!logo) return;
    // The smaller ratio fits both dimensions: 960 x 720 gives min(1, 0.75) = 0.75.
    float s = std::min(static_cast<float>(eng::Screen::height()) / 720.0f, static_cast<float>(eng::Screen::width()) / 1280.0f);
    logo->setLocalScale(logo->localScale() * s);
}

void StartGame::Start() { StartRoutine(DelayStartGame()); }

eng::Routine StartGame::DelayStartGame() {
    co_yield eng::WaitSeconds{0.5f};
    eng::SceneManager::LoadScene("Loading");
}
