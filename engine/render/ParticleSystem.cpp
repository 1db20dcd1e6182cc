/*
 * Simulates particles on the CPU and draws them as billboards. Simulate ages and moves the
 * existing particles, removes expired ones and then, while playing, emits new ones from bursts and
 * a steady rate through emitOne. prepareFrame recomputes the world bounds, and collect builds a
 * sorted mesh for each view from the same particle list. Positions are stored in the chosen
 * simulation space and pass through toWorld for drawing, which relies on the matrix that Simulate
 * and prepareFrame refresh.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/StripBuilder.h"

namespace eng {

ENG_REGISTER(ParticleBurst) {
    ENG_FIELD(time);
    ENG_FIELD(count);
}

ENG_REGISTER(ParticleSystem) {
    ENG_FIELD(duration);
    ENG_FIELD(loop);
    ENG_FIELD(playOnAwake);
    ENG_FIELD(startLifetime);
    ENG_FIELD(startSpeed);
    ENG_FIELD(startSize);
    ENG_FIELD(startColor);
    ENG_FIELD(gravityModifier);
    ENG_FIELD(simulationSpace);
    ENG_FIELD(emissionRate);
    ENG_FIELD(bursts);
    ENG_FIELD(maxParticles);
    ENG_FIELD(shapeAngle);
    ENG_FIELD(shapeRadius);
}

namespace {
constexpr float kGravity = 9.81f;
}

template <typename F>
void ParticleSystem::forEach(bool withChildren, F f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Awake() {
    if (!seeded_) {
        // Each system draws from its own stream, seeded from the game's source.
        rng_.seed(static_cast<uint32_t>(Random::global().range(0, 1 << 30)));
        seeded_ = true;
    }
}

// As the object comes up, at creation and at every re-activation: an effect that
// is switched off and on again plays afresh.
void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& p) {
        // Resuming from a pause keeps the cycle time and the fraction of a particle owed; from the
        // other states the cycle starts over. Particles already out are kept in both cases.
        if (p.state_ != State::Paused) {
            p.time_ = 0.0f;
            p.emitDebt_ = 0.0f;
            p.fresh_ = true;  // a burst at time 0 fires on the first step
        }
        p.state_ = State::Playing;
        p.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& p) {
        // This also releases a paused system: Simulate holds particles still only in the Paused
        // state, so after a stop they age and die out.
        p.state_ = State::Stopped;
        p.emitting_ = false;
    });
}

void ParticleSystem::StopAndClear(bool withChildren) {
    Stop(withChildren);
    Clear(withChildren);
}

void ParticleSystem::Clear(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Pause(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& p) {
        // A stopped system is left alone, so its remaining particles go on ageing.
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) emitOne();
}

Vector3 ParticleSystem::toWorld(const Vector3& p) const {
    return simulationSpace == ParticleSystemSimulationSpace::World ? p : Vector3(localToWorld_ * glm::vec4(p, 1.0f));
}

void ParticleSystem::emitOne() {
    // At the limit a new particle is dropped and no older one is replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A point on the cone's base disc and a direction spread by the cone angle.
    float a = unit(rng_) * 2.0f * Math::kPi;
    // The square root spreads points evenly over the disc's area: a draw of 0.25 gives half the
    // radius, and that inner circle holds a quarter of the area.
    float r = shapeRadius * std::sqrt(unit(rng_));
    glm::vec3 local(std::cos(a) * r, std::sin(a) * r, 0.0f);
    // Particles leave straight ahead at the centre and at the full angle on the rim. With 25
    // degrees and a point halfway out, the tilt is 0.466 * 0.5 = 0.233, about 13 degrees. A radius
    // of zero has no rim to measure against, so the spread is drawn at random.
    float spread = shapeRadius > 0.0f ? r / shapeRadius : unit(rng_);
    float tilt = std::tan(shapeAngle * Math::kDeg2Rad) * spread;
    glm::vec3 dir = glm::normalize(glm::vec3(std::cos(a) * tilt, std::sin(a) * tilt, 1.0f));
    Particle p;
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        Transform* t = transform();
        p.position = t->TransformPoint(local);
        p.velocity = t->TransformDirection(dir) * startSpeed;
    } else {
        p.position = local;
        p.velocity = dir * startSpeed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (state_ == State::Paused || dt <= 0.0f) return;
    localToWorld_ = transform()->localToWorldMatrix();
    // Age and move what is out.
    glm::vec3 g(0.0f, -kGravity * gravityModifier, 0.0f);
    // Velocities are in the system's own axes here, so world-down is turned into them; otherwise
    // gravity would tilt with the object.
    if (simulationSpace == ParticleSystemSimulationSpace::Local) g = transform()->InverseTransformDirection(g);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Ageing comes before this exit so that particles of a stopped system, or ones sent out by
    // Emit, still live out their time. Emission comes after it, so new particles first move on the
    // next step.
    if (state_ != State::Playing) return;
    if (emitting_) {
        float cycle = std::max(duration, 1e-3f);
        float start = time_;
        float end = time_ + dt;
        // Bursts whose time falls in (start, end], across a cycle boundary too.
        for (const auto& b : bursts) {
            // Tries the burst in each cycle the step touches. With a 5 s loop, time 4.9 and a step
            // of 0.2, the end is 5.1: a burst at 0 misses with base 0 and fires with base 5.
            for (float base = 0.0f; base <= end; base += cycle) {
                float at = base + b.time;
                // The start is excluded because the previous step already covered it as its end;
                // fresh_ lets the first step after a restart include it.
                if ((at > start || (fresh_ && at == start)) && at <= end) Emit(b.count);
                if (!loop) break;
            }
        }
        // Without looping, the rate counts only up to the end of the cycle: from 4.9 to 5.1 with
        // duration 5, it emits for 0.1 s.
        float emitEnd = loop ? end : std::min(end, cycle);
        if (emitEnd > start) {
            // Carries fractions of a particle between steps. At 10 per second and 0.016 s steps,
            // each adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12. The debt is
            // also paid when emitOne hits the limit, so no backlog bursts out later.
            emitDebt_ += emissionRate * (emitEnd - start);
            // The slack keeps sums like 50 x 0.2 from falling just short of 10.
            while (emitDebt_ >= 1.0f - 1e-4f) {
                emitOne();
                emitDebt_ -= 1.0f;
            }
        }
        fresh_ = false;
        time_ = end;
        if (loop) {
            while (time_ >= cycle) time_ -= cycle;
        } else if (time_ >= cycle) {
            // Only emission ends here; the state stays Playing until the particles are gone.
            time_ = cycle;
            emitting_ = false;
        }
    }
    // A finished system stops playing once its last particle is gone.
    if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::prepareFrame() {
    localToWorld_ = transform()->localToWorldMatrix();
    if (particles_.empty()) {
        bounds_ = {glm::vec3(localToWorld_[3]), glm::vec3(0.0f)};
        return;
    }
    // Starts inside out so that the first particle sets both corners.
    glm::vec3 lo(1e30f), hi(-1e30f);
    float half = 0.0f;
    for (const auto& p : particles_) {
        glm::vec3 w = toWorld(p.position);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
        // The box around the centres is widened by half the largest size, because the billboards
        // reach beyond their centres.
        half = std::max(half, p.size * 0.5f);
    }
    bounds_ = Bounds::fromMinMax(lo - glm::vec3(half), hi + glm::vec3(half));
}

void ParticleSystem::collect(const RenderView& view, std::vector<DrawItem>& out) {
    if (particles_.empty()) return;
    const Material* m = materialAt(0);
    if (!m) return;
    // Sort order and facing depend on the view, so each view index keeps its own mesh, made on
    // first use and refilled afterwards.
    if (viewMeshes_.size() <= static_cast<size_t>(view.index)) viewMeshes_.resize(static_cast<size_t>(view.index) + 1);
    auto& mesh = viewMeshes_[static_cast<size_t>(view.index)];
    if (!mesh) mesh = std::make_shared<Mesh>(name() + " particles");
    std::vector<StripBuilder::Billboard> items;
    items.reserve(particles_.size());
    for (const auto& p : particles_) items.push_back({toWorld(p.position), p.size, p.color});
    // Back to front, so alpha-blended particles overlap properly.
    std::sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        return glm::dot(a.position - view.position, view.forward) > glm::dot(b.position - view.position, view.forward);
    });
    StripBuilder::billboards(items, view, *mesh);
    // The billboards are built from world positions, hence the identity matrix.
    out.push_back({mesh, 0, m, Matrix4(1.0f), glm::dot(bounds_.center - view.position, view.forward)});
}

}  // namespace eng
