#pragma once
// Fires its particle system at random intervals: first after `startTime` seconds,
// then every `minTimePeriod` to `maxTimePeriod` seconds (scaled time), until the
// component is switched off.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace eng {
class ParticleSystem;
}

class ClockParticle : public eng::Component {
    ENG_OBJECT(ClockParticle, eng::Component)

    float minTimePeriod = 15;  // seconds
    float maxTimePeriod = 20;  // seconds
    float startTime = 0;       // seconds before the first burst
    eng::Ref<eng::ParticleSystem> myParticleSystem;

    void Start() override;
    void OnDisable() override;
    // Plays the particles (children included) and schedules the next burst.
    void PlayParticle();

private:
    void Schedule(float seconds);
    eng::Routine After(float seconds);
};
