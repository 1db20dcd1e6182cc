/*
 * Leaves showing and hiding to VexaTogglePage and adds notify, which activates a whole subtree,
 * provided its top node is still alive.
 */
#include "ui/widgets/TotalRank.h"

#include "engine/GameObject.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(TotalRank) {
    ENG_FIELD(sv);
    ENG_FIELD(p);
}

void TotalRank::show() { VexaTogglePage::show(); }

void TotalRank::unShow() { VexaTogglePage::unShow(); }

void TotalRank::notify(eng::Transform* t) {
    if (!eng::IsAlive(t)) return;
    for (eng::GameObject* g : UiTree::Preorder(t->gameObject())) g->SetActive(true);
}
