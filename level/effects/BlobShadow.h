#pragma once
// A soft dark disc on the ground below its object (or below the runner), so that a
// player sees where a jump comes down and where a swinging or falling obstacle
// will pass. Each frame after the moves a ray goes straight down on the ground
// layers; the disc lies on what it meets, facing along its normal, shrinking and
// fading with the height and gone above `fadeHeight` or over a gap with nothing
// below. A projected blob rather than a shadow map: one quad per caster, which a
// software renderer draws for next to nothing.
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace eng {
class Material;
class MeshRenderer;
}  // namespace eng

class BlobShadow : public eng::Component {
    ENG_OBJECT(BlobShadow, eng::Component)

    float radius = 0.5f;                      // of the disc with its caster on the ground, world units
    float fadeHeight = 5.0f;                  // caster's height over the ground at which the disc is gone
    float darkness = 0.6f;                    // alpha of the disc with its caster on the ground
    float lift = 0.5f;                        // the ray starts this far above the caster's position
    int layerMask = 1 << 16;                  // the ground
    bool followRunner = false;                // cast for the level's runner rather than for its own object
    std::shared_ptr<eng::Material> material;  // the disc's look; "Textures/Surfaces/Shadow" when unset

    // The disc's size and alpha for a caster `height` over the ground; false when
    // none shows. Public for tests.
    static bool DiscAt(float height, float radius, float fadeHeight, float darkness, float& size, float& alpha);

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CheckData(const eng::LoadContext& ctx) const;

    eng::GameObject* disc() const { return disc_.get(); }

private:
    eng::Transform* caster() const;
    void hide();

    eng::Ref<eng::GameObject> disc_;
    std::shared_ptr<eng::Material> own_;  // a copy of `material` whose alpha follows the height
};
