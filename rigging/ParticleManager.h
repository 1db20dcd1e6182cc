#pragma once
// Plays particle effect templates for a given time, on high-tier devices only.
// Each Play makes its own copy of the template at the given position, restarts its
// particle system and destroys the copy `time` seconds (scaled) later; the
// destruction is handed to the engine at once, so a copy goes on time even when
// the manager goes first.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class ParticleManager : public eng::Component {
    ENG_OBJECT(ParticleManager, eng::Component)

    bool isEnable = true;  // effects play only while set

    // The live manager, found or made on "_ParticleManager".
    static ParticleManager* GetInstance();

    // Nothing on the low tier or while isEnable is off.
    void Play(const std::string& path, const eng::Vector3& position, float time);
    // A template that is missing ends the routine with the loader's error; one
    // without a particle system is destroyed again and ends it with
    // std::invalid_argument naming the path.
    eng::Routine PlayC(std::string path, eng::Vector3 position, float time);

private:
    static inline eng::Ref<ParticleManager> sInstance;
};
