/*
 * Stores an object's poses in parallel lists, where one index means the same moment in each. add
 * appends at the back, remove trims the front and replay writes one entry back to the object. A
 * record made from a null object still takes samples, at the origin with no rotation.
 */
#include "level/replay/Record.h"

#include <algorithm>

#include "level/runner/ThirdPersonController.h"

namespace Corvel::Replay {

Record::Record(eng::GameObject* object) {
    if (!object) return;
    t = object->transform();
    if (auto* runner = object->GetComponent<ThirdPersonController>()) {
        car = runner;
        runner_ = true;
    }
}

void Record::add() {
    if (eng::Transform* tr = t.get()) {
        position.push_back(tr->position());
        rotation.push_back(tr->rotation());
    } else {
        position.push_back(position.empty() ? eng::Vector3{0} : position.back());
        rotation.push_back(rotation.empty() ? glm::identity<eng::Quaternion>() : rotation.back());
    }
    // runner_ stays true after the runner is destroyed, so its flag list keeps growing in step by
    // repeating the last value.
    if (runner_) {
        const ThirdPersonController* c = car.get();
        whosyourdaddy.push_back(c ? c->whosyourdaddy : (!whosyourdaddy.empty() && whosyourdaddy.back()));
    }
}

void Record::remove(size_t k) {
    // The count is clamped per list because the flag list is empty for objects that are not the
    // runner.
    auto drop = [k](auto& list) { list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(k, list.size()))); };
    drop(position);
    drop(rotation);
    drop(whosyourdaddy);
}

void Record::clear() {
    position.clear();
    rotation.clear();
    whosyourdaddy.clear();
}

bool Record::replay(size_t i) {
    eng::Transform* tr = t.get();
    if (!tr || i >= position.size() || i >= rotation.size()) return false;
    tr->setPosition(position[i]);
    tr->setRotation(rotation[i]);
    // The flag is restored only where a sample of it exists; the pose does not depend on it.
    if (ThirdPersonController* c = car.get(); c && i < whosyourdaddy.size()) c->whosyourdaddy = whosyourdaddy[i];
    return true;
}

}  // namespace Corvel::Replay
