/*
 * Slides a row of cameras by rewriting their viewport rects, where x 0 fills the screen and x 1
 * stands one width to the right. setScene only stores the target; Update moves the row and steps
 * scene towards the target. Start has to lay the row out first, since the sliding is relative to
 * the rects already there.
 */
#include "ui/chooser/SceneChoose.h"

#include <stdexcept>

#include "engine/Time.h"
#include "profile/constant/MyEnvironment.h"

ENG_REGISTER(SceneChoose) {
    ENG_FIELD(ccc);
    ENG_FIELD(scene);
    ENG_FIELD(target);
}

namespace {
constexpr float kWidthsPerSecond = 5;
}

void SceneChoose::Awake() { environment = &Corvel::Constant::MyEnvironment::GetInstance(); }

eng::Camera* SceneChoose::cam(int index) const {
    if (index < 0 || index >= static_cast<int>(ccc.size()) || !ccc[static_cast<size_t>(index)])
        throw std::out_of_range("SceneChoose: no preview camera for scene " + std::to_string(index + 1));
    return ccc[static_cast<size_t>(index)].get();
}

void SceneChoose::Start() {
    scene = target = environment->Scene();
    cam(scene - 1)->rect = {0, 0, 1, 1};
    move();
    environment->onHandleAction.add(this, &SceneChoose::setScene);
    subscribed_ = true;
}

void SceneChoose::OnDestroy() {
    if (subscribed_) environment->onHandleAction.remove(this, &SceneChoose::setScene);
}

void SceneChoose::move() {
    const int n = static_cast<int>(ccc.size());
    // Each rect is derived from its inner neighbour, so the current camera must be placed first.
    // With scene 2 of four, the x values become -1, 0, 1 and 2.
    for (int i = scene; i < n; ++i) cam(i)->rect = add(cam(i - 1)->rect, 1);
    for (int j = scene - 2; j >= 0; --j) cam(j)->rect = add(cam(j + 1)->rect, -1);
}

void SceneChoose::move(float t) {
    const float dx = t * eng::Time::deltaTime();
    for (size_t i = 0; i < ccc.size(); ++i) cam(static_cast<int>(i))->rect = add(cam(static_cast<int>(i))->rect, dx);
}

void SceneChoose::snap() {
    cam(scene - 1)->rect = {0, 0, 1, 1};
    move();
}

void SceneChoose::Update() {
    eng::Camera* c = cam(scene - 1);
    if (target == scene) {
        // x is off 0 here when the target returned to the current scene in mid-slide. From 0.3 the
        // row moves left until x is 0 or less.
        if (c->rect.x > 0) {
            move(-kWidthsPerSecond);
            if (c->rect.x <= 0) snap();
        } else if (c->rect.x < 0) {
            move(kWidthsPerSecond);
            if (c->rect.x >= 0) snap();
        }
    } else if (target < scene) {
        move(kWidthsPerSecond);
        if (c->rect.x >= 1) {
            --scene;
            // An overshoot carries over between scenes: old camera at 1.1, new one at about 0.1.
            // Only at the target does snap remove it.
            if (scene == target) snap();
            else cam(scene - 2)->rect = add(cam(scene - 1)->rect, -1);
        }
    } else {
        move(-kWidthsPerSecond);
        if (c->rect.x <= -1) {
            ++scene;
            if (scene == target) snap();
            else cam(scene)->rect = add(cam(scene - 1)->rect, 1);
        }
    }
}
