/*
 * Relays contacts to the EndRope on the end link, dropping them if there is none.
 */
#include "level/obstacles/RopeItem.h"

#include "level/obstacles/EndRope.h"

ENG_REGISTER(RopeItem) {
    ENG_FIELD(end);
}

void RopeItem::OnTriggerEnter(eng::Collider* other) {
    if (!end) return;
    if (auto* e = end->GetComponent<EndRope>()) e->OnTriggerEnter(other);
}
