#pragma once
// Emits camera-facing particles from a cone along the object's forward axis: a
// steady rate plus bursts at set times of each cycle. Simulated in Update with
// the scaled frame time, with or without a window. Particles live in the
// system's local space (they move with it) or in world space (left behind).
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

struct ParticleBurst {
    ENG_STRUCT(ParticleBurst)
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
};

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };

class ParticleSystem : public Renderer {
    ENG_OBJECT(ParticleSystem, Renderer)

    float duration = 5.0f;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;  // plays when the object comes up, also when re-activated
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0.0f;  // times the world's 9.81 m/s^2 downwards
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float emissionRate = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    float shapeAngle = 25.0f;  // cone half-angle, degrees
    float shapeRadius = 1.0f;  // radius of the cone's base

    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };

    // Play, Stop, Clear reach the particle systems below this one too unless told not to.
    void Play(bool withChildren = true);
    // Ends emission; particles already out live on (isPlaying is false at once).
    void Stop(bool withChildren = true);
    void StopAndClear(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Emits count particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    // Advances the simulation by dt seconds (Update does this every frame).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    Bounds worldBounds() const override { return bounds_; }
    void prepareFrame() override;
    void collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    enum class State { Stopped, Playing, Paused };
    template <typename F>
    void forEach(bool withChildren, F f);
    void emitOne();
    Vector3 toWorld(const Vector3& p) const;

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool fresh_ = false;
    std::vector<Particle> particles_;
    std::mt19937 rng_{1};
    bool seeded_ = false;
    Matrix4 localToWorld_{1.0f};
    Bounds bounds_;
    std::vector<std::shared_ptr<Mesh>> viewMeshes_;
};

}  // namespace eng
