/*
 * Awake caches one material for each of three children, null where the child or its renderer is
 * missing; change() advances a single alpha and writes it to every material found.
 */
#include "level/effects/shinning.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"

ENG_REGISTER(shinning) {
    ENG_FIELD(a);
    ENG_FIELD(s);
}

void shinning::Awake() {
    for (int i = 0; i < 3; ++i) {
        eng::Transform* child = transform()->GetChild(i);
        auto* r = child ? child->gameObject()->GetComponent<eng::MeshRenderer>() : nullptr;
        m[static_cast<size_t>(i)] = r ? r->material() : nullptr;
    }
}

void shinning::change() {
    a += s * eng::Time::deltaTime();
    // Clamping comes with the reversal: from 0.05, a 0.02 s step at -6 gives -0.07, which becomes
    // 0, and the next such step rises to 0.12. A scene value of s lasts only until the first turn.
    if (a < 0) {
        a = 0;
        s = 6;
    } else if (a > 1) {
        a = 1;
        s = -6;
    }
    for (eng::Material* mat : m) {
        if (!mat) continue;
        eng::Color c = mat->color();
        c.a = a;
        mat->setColor(c);
    }
}
