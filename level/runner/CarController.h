#pragma once
// A keyboard test rig for a character with a ragdoll, kept from before the touch
// runner. The arrow keys walk it along x, left Alt throws it into a ragdoll copy
// made from the template "car2", it gets up on `collion_object`, and it can hang
// on a rope end until left Control lets go. No level code drives it.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace eng {
class Animation;
}

class CarController : public eng::Component {
    ENG_OBJECT(CarController, eng::Component)

    static constexpr const char* kRagdollTemplate = "car2";

    static inline eng::Ref<CarController> instance;  // the last one made

    eng::Ref<eng::GameObject> body;  // the rig's body bone
    float sensitivity = 20;
    bool jump = true;  // may act
    float time = 0;
    int collision = 0;               // 1 once thrown
    eng::Ref<eng::GameObject> rope;  // the rope end it hangs on
    bool withRope = false;
    bool justRope = false;
    float speed = 0;      // units per second along x
    int move_status = 0;  // +1 while the right arrow is held, -1 while the left one is
    float arisetime = 0;
    bool squat = false;
    bool squattype = false;
    std::string last_animation_status;  // the last clip played by name
    float jump_speed = 3;
    bool isJumping = false;
    bool arise = false;                        // getting up
    eng::Ref<eng::GameObject> leap;            // the ragdoll copy
    eng::Ref<eng::GameObject> collion_object;  // what it gets up on

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;

    // Throws the rig into a ragdoll copy, once.
    void trigger();
    void ChangeAnimationStatus(const std::string& name);
    // a's world position and local rotation become b's, child by child.
    static void copy(eng::Transform* a, eng::Transform* b);
    // Renderers of a and its descendants on or off.
    static void EnAble(bool t, eng::Transform* a);
    void restart();
    void Jump() { isJumping = false; }
    // Every contact point lies within 0.1 in height of the first.
    static bool Stand(const std::vector<eng::Vector3>& points);

private:
    void Move();
    eng::Animation* clips() const;
};
