/*
 * Keeps one shared list of the enabled lights, from which main() takes the earliest that is still
 * usable.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

namespace eng {

ENG_REGISTER(Light) {
    ENG_FIELD(color);
    ENG_FIELD(intensity);
}

namespace {
std::vector<Light*>& lights() {
    static std::vector<Light*> v;
    return v;
}
void forget(Light* l) {
    auto& v = lights();
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}
}  // namespace

Light::~Light() { forget(this); }

void Light::OnEnable() {
    // Removing first keeps a light listed once when this runs twice, and puts it behind those
    // enabled earlier.
    forget(this);
    lights().push_back(this);
}

void Light::OnDisable() { forget(this); }

Light* Light::main() {
    for (Light* l : lights())
        if (l->isActiveAndEnabled() && !l->destroyPending()) return l;
    return nullptr;
}

}  // namespace eng
