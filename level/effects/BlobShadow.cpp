/*
 * Casts a ray down from the caster in each LateUpdate and lays a quad where it hits. Start builds
 * the quad as an object of its own; LateUpdate gets size and alpha from DiscAt, then places, tints
 * and shows it. When there is no shadow to show, hide() only deactivates the quad, so it is reused
 * until OnDestroy removes it.
 */
#include "level/effects/BlobShadow.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "level/GameController.h"
#include "level/runner/ThirdPersonController.h"

ENG_REGISTER(BlobShadow) {
    ENG_FIELD(radius);
    ENG_FIELD(fadeHeight);
    ENG_FIELD(darkness);
    ENG_FIELD(lift);
    ENG_FIELD(layerMask);
    ENG_FIELD(followRunner);
    ENG_FIELD(material);
    ENG_METHOD(CheckData);
}

namespace {
constexpr char kBlobShadowTag[] = "BlobShadow";
constexpr char kDefaultMaterial[] = "Textures/Surfaces/Shadow";
// Off the surface, against depth fighting at a distance.
constexpr float kAboveGround = 0.03f;
}  // namespace

void BlobShadow::CheckData(const eng::LoadContext& ctx) const {
    // Written as !(x > 0) rather than x <= 0 so that NaN fails too.
    if (!(radius > 0)) ctx.Fail("radius", eng::Json(radius), "must be above 0");
    if (!(fadeHeight > 0)) ctx.Fail("fadeHeight", eng::Json(fadeHeight), "must be above 0");
    if (!(darkness >= 0 && darkness <= 1)) ctx.Fail("darkness", eng::Json(darkness), "must lie in 0..1");
}

bool BlobShadow::DiscAt(float height, float radius, float fadeHeight, float darkness, float& size, float& alpha) {
    if (!(fadeHeight > 0) || height >= fadeHeight) return false;
    // With the defaults at height 2.5, t is 0.5: size is 2 * 0.5 * 0.75 = 0.75 and alpha is 0.6 *
    // 0.5 = 0.3.
    const float t = std::clamp(height / fadeHeight, 0.0f, 1.0f);
    // Half as wide and clear at the top of the fade: the nearer, the darker and wider.
    size = 2.0f * radius * (1.0f - 0.5f * t);
    alpha = darkness * (1.0f - t);
    return alpha > 0.0f;
}

// Looked up anew each frame, so a runner that appears later or is replaced is picked up; null
// hides the disc.
eng::Transform* BlobShadow::caster() const {
    if (!followRunner) return transform();
    GameController* game = GameController::instance.get();
    ThirdPersonController* runner = game ? game->playerController.get() : nullptr;
    return runner ? runner->transform() : nullptr;
}

void BlobShadow::Start() {
    std::shared_ptr<eng::Material> look = material ? material : eng::Resources::Load<eng::Material>(kDefaultMaterial);
    if (!look) {
        eng::Log::error(kBlobShadowTag, std::string("no material at \"") + kDefaultMaterial + "\"; no shadow is drawn");
        return;
    }
    // The alpha is rewritten every frame; on the shared material that would fade everything else
    // using it.
    own_ = std::make_shared<eng::Material>(*look);
    auto* g = new eng::GameObject(gameObject()->name() + " Shadow");
    static const std::shared_ptr<eng::Mesh> quad = eng::MeshPrimitives::quad();
    g->AddComponent<eng::MeshFilter>()->sharedMesh = quad;
    g->AddComponent<eng::MeshRenderer>()->sharedMaterials = {own_};
    // Stays off until LateUpdate has placed it, so it never shows at its initial position.
    g->SetActive(false);
    disc_ = g;
}

void BlobShadow::LateUpdate() {
    eng::GameObject* g = disc_.get();
    eng::Transform* from = caster();
    if (!g || !from) return hide();
    const eng::Vector3 p = from->position();
    eng::RaycastHit hit;
    // The ray's length includes the lift, so it reaches fadeHeight below the caster: 0.5 + 5 = 5.5
    // by default.
    if (!eng::Physics::Raycast(p + eng::Vector3{0, lift, 0}, {0, -1, 0}, hit, lift + fadeHeight, layerMask))
        return hide();
    float size = 0, alpha = 0;
    // Taking off the lift gives the height from the caster itself. Ground slightly above the
    // caster, say a hit at 0.3 with lift 0.5, gives -0.2 and counts as 0.
    if (!DiscAt(std::max(hit.distance - lift, 0.0f), radius, fadeHeight, darkness, size, alpha)) return hide();
    eng::Transform* t = g->transform();
    t->setPosition(hit.point + hit.normal * kAboveGround);
    // The quad faces -z: turn that onto the ground's normal.
    t->setRotation(eng::Math::FromToRotation({0, 0, -1}, hit.normal));
    t->setLocalScale({size, size, 1});
    eng::Color c = own_->color();
    c.a = alpha;
    own_->setColor(c);
    if (!g->activeSelf()) g->SetActive(true);
}

void BlobShadow::hide() {
    if (eng::GameObject* g = disc_.get(); g && g->activeSelf()) g->SetActive(false);
}

// The disc is a separate object and would stay visible if only this component were switched off.
void BlobShadow::OnDisable() {
    hide();
}

void BlobShadow::OnDestroy() {
    if (eng::GameObject* g = disc_.get()) eng::Destroy(g);
}
