/*
 * Keeps the process-wide list of enabled renderers and decides, slot by slot, whether a renderer
 * draws with a shared material or with a copy of its own. OnEnable and OnDisable maintain the
 * list, and active() filters it into a fresh vector. A renderer disabled while visible also goes
 * into a queue that takeHidden() empties. ownCopy_ runs parallel to sharedMaterials and is brought
 * to the same length only when a copy is asked for or set.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/ShaderLibrary.h"

namespace eng {

ENG_REGISTER(Renderer) { ENG_FIELD(sharedMaterials); }

namespace {
std::vector<Renderer*>& enabledRenderers() {
    static std::vector<Renderer*> v;
    return v;
}
std::vector<Ref<Renderer>>& hiddenRenderers() {
    static std::vector<Ref<Renderer>> v;
    return v;
}
void forget(Renderer* r) {
    auto& v = enabledRenderers();
    v.erase(std::remove(v.begin(), v.end(), r), v.end());
}
const Material& defaultMaterial() {
    static const Material m(Shader::find(ShaderLibrary::kDiffuse));
    return m;
}
}  // namespace

Renderer::~Renderer() { forget(this); }

void Renderer::OnEnable() {
    // Removing first keeps the list free of duplicates when a renderer is enabled twice in a row.
    forget(this);
    enabledRenderers().push_back(this);
}

void Renderer::OnDisable() {
    forget(this);
    if (visible_) hiddenRenderers().emplace_back(this);
}

std::vector<Renderer*> Renderer::active() {
    std::vector<Renderer*> out;
    // The result is a copy, so enabling or disabling a renderer while walking it does not upset
    // the loop.
    for (Renderer* r : enabledRenderers())
        if (!r->destroyPending() && r->isActiveAndEnabled()) out.push_back(r);
    return out;
}

std::vector<Ref<Renderer>> Renderer::takeHidden() { return std::exchange(hiddenRenderers(), {}); }

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials[0] = std::move(m);
    // The new material may have other users, so the slot counts as shared again and the next
    // material() call copies it.
    if (!ownCopy_.empty()) ownCopy_[0] = false;
}

Material* Renderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials[0]) return nullptr;
    // sharedMaterials is a public field and may have changed length since; added slots start as
    // shared.
    ownCopy_.resize(sharedMaterials.size(), false);
    if (!ownCopy_[0]) {
        auto copy = std::make_shared<Material>(*sharedMaterials[0]);
        copy->setName(sharedMaterials[0]->name() + " (Instance)");
        sharedMaterials[0] = std::move(copy);
        ownCopy_[0] = true;
    }
    return sharedMaterials[0].get();
}

std::vector<Material*> Renderer::materials() {
    ownCopy_.resize(sharedMaterials.size(), false);
    std::vector<Material*> out;
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        if (sharedMaterials[i] && !ownCopy_[i]) {
            auto copy = std::make_shared<Material>(*sharedMaterials[i]);
            copy->setName(sharedMaterials[i]->name() + " (Instance)");
            sharedMaterials[i] = std::move(copy);
            ownCopy_[i] = true;
        }
        // An empty slot yields null, so positions in the result match the slots.
        out.push_back(sharedMaterials[i].get());
    }
    return out;
}

void Renderer::setMaterial(std::shared_ptr<Material> m) {
    setSharedMaterial(std::move(m));
    // setSharedMaterial has made sure that slot 0 exists, so the index below is valid.
    ownCopy_.resize(sharedMaterials.size(), false);
    ownCopy_[0] = true;
}

const Material* Renderer::materialAt(size_t i) const {
    // No materials at all: every sub-mesh in the default material. Otherwise sub-meshes
    // past the last material are not drawn, and an empty slot draws the default.
    if (sharedMaterials.empty()) return &defaultMaterial();
    if (i >= sharedMaterials.size()) return nullptr;
    return sharedMaterials[i] ? sharedMaterials[i].get() : &defaultMaterial();
}

}  // namespace eng
