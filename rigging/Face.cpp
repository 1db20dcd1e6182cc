/*
 * Registers the four bone references as fields and, on each Update, copies their positions into
 * the shared material. The renderer and its material are looked up anew each time.
 */
#include "rigging/Face.h"

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

ENG_REGISTER(Face) {
    ENG_FIELD(left_cheekbone);
    ENG_FIELD(right_cheekbone);
    ENG_FIELD(left_brow);
    ENG_FIELD(right_brow);
}

void Face::Update() {
    auto* renderer = gameObject()->GetComponent<eng::Renderer>();
    auto material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!material) throw std::logic_error("Face on " + gameObject()->name() + ": no renderer with a material");
    // Each name serves both as the material's vector name and in the error text. The order decides
    // which vectors are already written when a bone is missing.
    const std::pair<const char*, const eng::Ref<eng::Transform>*> bones[] = {
        {"left_cheekbone", &left_cheekbone}, {"right_cheekbone", &right_cheekbone}, {"left_brow", &left_brow}, {"right_brow", &right_brow}};
    for (const auto& [name, bone] : bones) {
        if (!*bone) throw std::logic_error(std::string("Face on ") + gameObject()->name() + ": " + name + " is not set");
        const eng::Vector3 p = (*bone)->position();
        material->setVector(name, {p.x, p.y, p.z, 0.0f});
    }
}
