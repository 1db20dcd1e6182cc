#pragma once
// The ears of the scene, usually on the camera. Positional sources are heard from
// the first active listener; with none, from the origin facing +z.
#include "engine/Component.h"

namespace eng {

class AudioListener : public Component {
    ENG_OBJECT(AudioListener, Component)

    void OnEnable() override;
    void OnDisable() override;
    ~AudioListener() override;
};

}  // namespace eng
