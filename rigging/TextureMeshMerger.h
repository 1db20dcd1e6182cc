#pragma once
// A placeholder for a mesh merger working with textures: no data, no behaviour.
#include "engine/Component.h"

class TextureMeshMerger : public eng::Component {
    ENG_OBJECT(TextureMeshMerger, eng::Component)
};
