/*
 * Numbers a leaderboard row from the counter of the list on its direct parent, so the numbers
 * follow the order in which the rows wake. A row placed elsewhere logs an error and keeps its name
 * and number.
 */
#include "ui/small/VexaRankItem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiTree.h"
#include "ui/small/VexaRankList.h"

ENG_REGISTER(VexaRankItem) {
    ENG_FIELD(list);
    ENG_FIELD(num);
    ENG_FIELD(p);
}

namespace {
eng::ui::UILabel* LabelOf(eng::GameObject* root, const char* name) {
    eng::GameObject* g = UiTree::FindByName(root, name);
    return g ? g->GetComponent<eng::ui::UILabel>() : nullptr;
}
}  // namespace

void VexaRankItem::Awake() {
    time = LabelOf(gameObject(), "time");
    n = LabelOf(gameObject(), "num");
    meter = LabelOf(gameObject(), "meter");
    eng::Transform* parent = transform()->parent();
    list = parent ? parent->gameObject()->GetComponent<VexaRankList>() : nullptr;
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    VexaRankList* l = list.get();
    if (!l) {
        eng::Log::error("ui", "leaderboard row \"" + gameObject()->name() + "\" is not under a VexaRankList");
        return;
    }
    num = ++l->n;
    gameObject()->setName((num < 10 ? "0" : "") + std::to_string(num));
    // The shift comes after the renaming, so the third row of a type 1 list is named "03" but
    // holds 53.
    if (l->listType == 1) num += 50;
}

void VexaRankItem::OnEnable() {
    // Only an enabling that finds p at 0 goes on, so hiding and showing the row again does not add
    // a second tween.
    if (p++ != 0) return;
    // The position tween belongs to the small widgets of the pages; without it the
    // row simply stands.
    if (eng::TypeRegistry::Get().Find("PositionChange")) gameObject()->AddComponent("PositionChange");
}
