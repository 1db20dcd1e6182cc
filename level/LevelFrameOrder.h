#pragma once
// The level's order within the after-frame walk (LateUpdate; eng::ExecutionOrder
// on the types; the rest of the frame is Engine::Tick's). Lower runs first; types
// without an order sit at 0, between the ragdoll and the camera:
//   moving platforms  move first, so that what stands on them sees where they went;
//   the runner        rides the ground it stands on and hangs from steps;
//   the ragdoll twin  follows the runner's final pose (or the runner copies it);
//   the camera        frames where the runner ended up, never a frame behind.
// A type takes its place with ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kPlatforms}).
#include "engine/ExecutionOrder.h"

struct LevelFrameOrder {
    static constexpr int kPlatforms = -300;
    static constexpr int kRunner = -200;
    static constexpr int kRagdoll = -100;
    static constexpr int kCamera = 100;
};
