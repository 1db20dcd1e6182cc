#pragma once
// The samples of one recorded object: world position and rotation per sample and,
// for the runner, its invincibility flag. The recorder keeps every list as long as
// its own list of times; reads out of range are refused, not undefined.
#include <cstddef>
#include <deque>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

class ThirdPersonController;

namespace Corvel::Replay {

class Record {
public:
    explicit Record(eng::GameObject* object);

    eng::Ref<eng::Transform> t;
    // Trimmed from the front every frame, so deques rather than vectors.
    std::deque<eng::Vector3> position;
    std::deque<eng::Quaternion> rotation;
    std::deque<bool> whosyourdaddy;  // only with a runner
    eng::Ref<ThirdPersonController> car;

    // Appends the object's current pose. An object destroyed since it was
    // registered repeats its last pose, so the lists stay in step with the times.
    void add();
    // Drops the k oldest samples (all of them when k is larger).
    void remove(size_t k);
    void clear();
    // Puts the object at sample i; false (and nothing moves) when there is no such sample.
    bool replay(size_t i);

    size_t size() const { return position.size(); }

private:
    bool runner_ = false;
};

}  // namespace Corvel::Replay
