/*
 * PlayParticle and Schedule keep each other going: a routine waits, then PlayParticle fires and
 * schedules the next wait with a new random length.
 */
#include "level/effects/ClockParticle.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/ParticleSystem.h"

ENG_REGISTER(ClockParticle) {
    ENG_FIELD(minTimePeriod);
    ENG_FIELD(maxTimePeriod);
    ENG_FIELD(startTime);
    ENG_METHOD(PlayParticle);
}

void ClockParticle::Start() {
    myParticleSystem = gameObject()->GetComponent<eng::ParticleSystem>();
    Schedule(startTime);
}

void ClockParticle::OnDisable() { StopAllRoutines(); }

// Each call starts another wait, so calling it while one is pending adds a second chain of bursts.
void ClockParticle::PlayParticle() {
    if (eng::ParticleSystem* p = myParticleSystem.get()) p->Play(true);
    Schedule(eng::Random::global().range(minTimePeriod, maxTimePeriod));
}

void ClockParticle::Schedule(float seconds) { StartRoutine(After(seconds)); }

eng::Routine ClockParticle::After(float seconds) {
    co_yield eng::WaitSeconds{seconds};
    PlayParticle();
}
