/*
 * Decides whether endless mode is open and tints the button's sprite once, when the object wakes,
 * so a later change in progress does not recolour it.
 */
#include "level/endless/EndlessLock.h"

#include "engine/GameObject.h"
#include "engine/ui/UISprite.h"
#include "profile/constant/MyAchievement.h"
#include "profile/host/SysInfoManager.h"

ENG_REGISTER(EndlessLock) {}

bool EndlessLock::Open() {
    return SysInfoManager::SysLevelHigh() && Corvel::Constant::MyAchievement::GetInstance().Scene_complete(1);
}

void EndlessLock::Awake() {
    auto* sprite = gameObject()->GetComponent<eng::ui::UISprite>();
    if (!sprite) return;
    // The sprite's own alpha is carried over, so the tint leaves its transparency alone.
    const float alpha = sprite->color.a;
    sprite->color = Open() ? eng::Color{1, 1, 1, alpha} : eng::Color{0.5f, 0.5f, 0.5f, alpha};
}
