#pragma once
// Base of everything drawn. Holds the materials, one per sub-mesh, shared with
// other renderers until material() asks for this renderer's own copy. The render
// module tests every renderer against every camera each frame and sends
// OnBecameVisible / OnBecameInvisible to the object's components when the answer
// changes, with or without a window.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderView.h"

namespace eng {

class Renderer : public Component {
    ENG_OBJECT(Renderer, Component)

    std::vector<std::shared_ptr<Material>> sharedMaterials;

    Renderer() = default;
    ~Renderer() override;

    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of the first material, made on first use; changing
    // it leaves other users of the shared material alone. Null without a material.
    Material* material();
    // Every slot as this renderer's own copy.
    std::vector<Material*> materials();
    // Puts a material in the first slot as this renderer's own (no copy is made).
    void setMaterial(std::shared_ptr<Material> m);

    bool isVisible() const { return visible_; }

    // World-space box of what is drawn, valid after prepareFrame.
    virtual Bounds worldBounds() const { return {}; }
    // Once a frame before visibility: skinning, particle and trail geometry.
    virtual void prepareFrame() {}
    // The draw items for one camera.
    virtual void collect(const RenderView& view, std::vector<DrawItem>& out) {}

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers on active objects.
    static std::vector<Renderer*> active();
    // Renderers that were disabled while visible, once each; for the module.
    static std::vector<Ref<Renderer>> takeHidden();
    void setVisibleFlag(bool v) { visible_ = v; }

protected:
    // The material that draws sub-mesh i; null when it is not drawn.
    const Material* materialAt(size_t i) const;

private:
    std::vector<bool> ownCopy_;
    bool visible_ = false;
};

}  // namespace eng
