/*
 * Dresses a character model in its saved cloth and keeps it moving between two clips. Awake picks
 * the material once from the number in the parent's name; OnEnable restarts the cycle, and Update
 * counts tt up to each switch.
 */
#include "ui/character/CharacterShow.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/animation/Animation.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "profile/constant/MyEnvironment.h"
#include "ui/common/UiNames.h"
#include "ui/common/UiTree.h"

ENG_REGISTER(CharacterShow) {
    ENG_FIELD(tt);
    ENG_FIELD(p);
    ENG_FIELD(num);
}

void CharacterShow::Awake() {
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    eng::Transform* parent = transform()->parent();
    // A model under a parent named with "Clone" keeps the material it came with.
    if (!parent || UiTree::Contains(parent->gameObject()->name(), "Clone")) return;
    num = UiNames::LastDigits(parent->gameObject()->name(), 1);
    // The list is indexed by character number and entry 0 is not used here: a size of 5 accepts 1
    // to 4.
    if (num < 1 || num >= static_cast<int>(environment->Clothes().size())) {
        eng::Log::error("ui", "CharacterShow: \"" + parent->gameObject()->name() + "\" does not end in a character number");
        return;
    }
    const std::string path = "Character/Cloth/" + std::to_string(num) + "/" +
                             std::to_string(environment->Clothes()[static_cast<size_t>(num)]);
    m = eng::Resources::Load<eng::Material>(path);
    if (!m) eng::Log::error("ui", "CharacterShow: no material \"" + path + "\"");
    if (auto* r = gameObject()->GetComponentInChildren<eng::SkinnedMeshRenderer>(true)) r->setMaterial(m);
}

void CharacterShow::OnEnable() {
    tt = 0;
    p = 1;
    if (auto* anim = gameObject()->GetComponent<eng::Animation>()) {
        // Stopped first, so the greeting starts from its beginning even if a clip was still
        // running.
        anim->Stop();
        anim->Play("welcome");
    }
}

void CharacterShow::Update() {
    tt += eng::Time::deltaTime();
    if (tt <= 5) return;
    // After a showing p is 1, so the first switch makes it -1 and fades to "idle"; the next one
    // returns to "welcome".
    p = -p;
    if (auto* anim = gameObject()->GetComponent<eng::Animation>()) anim->CrossFade(p == 1 ? "welcome" : "idle");
    // Below 1 so the next switch is 4 to 10 s away.
    tt = eng::Random::global().range(-5.0f, 0.999f);
}
