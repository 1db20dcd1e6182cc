#pragma once
// An obstacle's snapshot: at its first frame it records the world position and
// rotation of its object and of every object below it (depth-first, parents
// before children); doit() puts them back and stops their non-kinematic bodies.
// The level controller restores every snapshot of the level on each respawn and
// restart. Obstacle kinds derive from it to put back their own timers and flags.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"

class Reset : public eng::Component {
    ENG_OBJECT(Reset, eng::Component)

    std::vector<eng::Ref<eng::Transform>> tt;  // captured objects, in capture order
    std::vector<eng::Vector3> position;        // world positions at capture
    std::vector<eng::Vector3> eulerAngles;     // world rotations at capture, degrees
    int num = 0;                               // captured objects

    // The capture.
    void Start() override;
    // Appends a and its whole subtree to the snapshot.
    void find(eng::Transform* a);
    // The restore. An object destroyed since the capture is passed over.
    virtual void doit();

protected:
    void Capture();
    // The obstacle a subclass puts back: the first T on this object, else among
    // its active descendants; an error naming this snapshot when there is none.
    template <typename T>
    T* FindObstacle() {
        T* found = gameObject()->GetComponent<T>();
        if (!found) found = gameObject()->GetComponentInChildren<T>();
        if (!found) MissingObstacle(T::StaticType().name);
        return found;
    }

private:
    void MissingObstacle(const std::string& kind) const;
};
