#pragma once
// A scenery placeholder: when it comes into view and its piece is not alive, it
// makes the piece from the template whose resource path is its own object name,
// at its world position and with its local scale. The piece removes itself when it
// leaves the view (SceneDeleteTrigger), so it exists only while seen.
#include "engine/Component.h"
#include "engine/GameObject.h"

class SceneTrigger : public eng::Component {
    ENG_OBJECT(SceneTrigger, eng::Component)

    eng::Ref<eng::GameObject> real;  // the piece made for it

    void OnBecameVisible() override;
};
