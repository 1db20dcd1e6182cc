/*
 * Drives the prompts from the runner's state: Update checks the step held in num against done and
 * closes it once met, while ShowGesture opens a step for Update or for outside callers. A stuck
 * runner overrides the open step, and a win hides the pages and stops the updates.
 */
#include "level/runner/TextController.h"

#include "engine/ui/UILabel.h"
#include "level/GameController.h"
#include "level/runner/ControlHints.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Tips.h"

ENG_REGISTER(TextController) {
    ENG_FIELD(text);
    ENG_FIELD(GesturePage);
}

void TextController::Start() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    game = gameObject()->GetComponent<GameController>();
    if (game) car = game->playerController;
}

void TextController::ShowGesture(int step) {
    // Update asks for the stuck prompt in every frame the runner is stuck; this return keeps its
    // start from being logged each time.
    if (step == num) return;
    if (!environment) environment = &Corvel::Constant::MyEnvironment::GetInstance();
    // Steps count from 0 and tips from 1, so step 2 reads tip 3.
    if (text)
        if (Corvel::Info::Tips* tip = environment->getTips(step + 1))
            text->text = ControlHints::TutorialPrompt(step, ControlHints::Touch(), tip->text);
    num = step;
    ZendalLogger::Instance().Tutorial_start(step);
    for (size_t i = 0; i < GesturePage.size(); ++i)
        if (GesturePage[i]) GesturePage[i]->SetActive(static_cast<int>(i) == step);
}

void TextController::closeGesture(int step) {
    ZendalLogger::Instance().Tutorial_Complete(step);
    if (step >= 0 && step < static_cast<int>(GesturePage.size()) && GesturePage[step])
        GesturePage[step]->SetActive(false);
    // Forgetting the step lets the same prompt be shown again later.
    num = -1;
}

// Reads car without a check, so the caller must make sure it is set, as Update does.
bool TextController::done(int step) const {
    const ThirdPersonController& r = *car;
    switch (step) {
        case 0: return r.moveSpeed > 0 && !r.movingBack;
        case 1: return r.moveSpeed > 0 && r.movingBack;
        case 2: return r.jumping;
        case 3: return r.isCrouching;
        case 4: return r.jumping && r.moveSpeed > 0;
        case kStuck: return !r.isRestart;
        default: return false;
    }
}

void TextController::Update() {
    if (!car && game) car = game->playerController;
    if (!car) return;
    if (car->win) {
        for (auto& page : GesturePage)
            if (page) page->SetActive(false);
        setEnabled(false);
        return;
    }
    if (!car->isControllable) return;
    if (car->isRestart) {
        ShowGesture(kStuck);
    } else if (num >= 0 && done(num)) {
        closeGesture(num);
    }
}
