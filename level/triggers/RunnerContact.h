#pragma once
// Whether a contact comes from the runner or from its ragdoll twin: the collider's
// object, or one above it, carries the runner's controller or the twin's. Level
// triggers (finish, bonus star, markers) react to nothing else, so an obstacle
// that sweeps through them never finishes the level or takes the star.
namespace eng {
class Collider;
}

class RunnerContact {
public:
    static bool IsRunner(const eng::Collider* other);
};
