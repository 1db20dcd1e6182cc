#pragma once
// The level's order within each of the frame's callback walks (eng::ExecutionOrder
// on the types; the rest of the frame is Engine::Tick's). Lower runs first; types
// without an order sit at 0, between the ragdoll and the camera.
//
// After the frame (LateUpdate) the level relies on this sequence:
//   moving platforms  move first, so that what stands on them sees where they went;
//   the runner        rides the ground it stands on and hangs from steps;
//   the ragdoll twin  follows the runner's final pose (or the runner copies it);
//   the camera        frames where the runner ended up, never a frame behind.
// In Update the level controller comes first, so that every level object reads
// this frame's clock, boosters and replay state.
struct LevelFrameOrder {
    static constexpr int kController = -400;
    static constexpr int kPlatforms = -300;
    static constexpr int kRunner = -200;
    static constexpr int kRagdoll = -100;
    static constexpr int kCamera = 100;
};
