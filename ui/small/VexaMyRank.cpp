/*
 * Awake keeps the environment and looks up the labels on the objects named "num" and "meter"; a
 * missing object or label leaves its reference null.
 */
#include "ui/small/VexaMyRank.h"

#include "engine/GameObject.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(VexaMyRank) { ENG_FIELD(week); }

void VexaMyRank::Awake() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    if (eng::GameObject* g = UiTree::FindByName(gameObject(), "num")) num = g->GetComponent<eng::ui::UILabel>();
    if (eng::GameObject* g = UiTree::FindByName(gameObject(), "meter")) meter = g->GetComponent<eng::ui::UILabel>();
}
