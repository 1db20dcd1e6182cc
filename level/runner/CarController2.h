#pragma once
// The runner's ragdoll twin, on the root of its bone hierarchy. While the runner is
// in control the twin is glued to the runner's pose after every frame, so that
// obstacles hit its bones; the first counted contact (BodyTrigger2) knocks the
// runner down. From then on physics throws the twin around, the runner copies the
// twin's pose, and the twin hands control back once the body lies still above
// ground, or has the runner respawned 5 s after the knock. Level triggers count
// contacts of its bones as the runner's. On the low tier the twin only follows and
// any counted contact is a death.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace Corvel::Constant {
class MyAchievement;
}
class AudioManager;
class GameController;
class ThirdPersonController;

class CarController2 : public eng::Component {
    ENG_OBJECT(CarController2, eng::Component)

    // Ground is layer 16.
    static constexpr int kGroundMask = 0x10000;
    // `time` after a respawn or restart: no knock-down is running.
    static constexpr float kNever = 3.4028235e38f;

    eng::Ref<eng::GameObject> body;  // the pelvis "Bip001", whose body takes the pushes
    int collision = 0;               // bones that count a contact
    float time = 0;                  // last frame in control; while down, the knock-down
    eng::Ref<eng::GameObject> root;  // the runner
    eng::Ref<eng::Transform> xiong;  // the chest "Bip001 Spine1"
    eng::Ref<eng::Transform> hand;   // the left hand "Bip001 L Hand"
    bool zhuang = true;              // the first-impact push of this knock-down is done
    eng::Ref<GameController> game;
    eng::Ref<eng::GameObject> pitfall;  // the trapdoor touched, if any
    eng::Ref<eng::GameObject> hurt_effect, landed_effect;
    float count = 0;      // seconds since the last expression
    bool landed = false;  // the landing effect played since the runner last had control
    eng::Ref<ThirdPersonController> car;
    bool heavy = false;  // a heavy contact: scream and impact rather than hit and punch
    eng::Ref<AudioManager> audio;
    Corvel::Constant::MyAchievement* achievement = nullptr;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Adds a BodyTrigger2 to t and every descendant with a collider, and finds the
    // pelvis, chest and hand bones.
    void find(eng::Transform* t);
    // a's world pose = b's, child by index, as deep as both go.
    static void copy(eng::Transform* a, eng::Transform* b);
    // Stops a's body and every descendant's.
    static void clean(eng::Transform* a);
    // Like clean, but a's own body keeps its vertical velocity.
    static void clean2(eng::Transform* a);
    // No body, or one moving slower than √0.2 units per second.
    static bool isStatic(eng::Transform* a);
    // Some bones are below the top of the touched trapdoor and some at or above it.
    bool isStuck() const;
    void hurt(const eng::Vector3& point);
    void move(const eng::Vector3& speed);

private:
    bool high() const;
    // The twin step of a high-tier level.
    void gogogo();
    void Down(ThirdPersonController& r, float now);
};
