#pragma once
// Bakes every mesh below its object, at its first frame, into one static mesh on
// the object itself, and deactivates the source objects. The result is kept in the
// object's own space (each source through object-from-world x source-to-world), so
// it stands where the sources stood wherever the object is; at the origin that is
// plain world space. Every sub-mesh of a source is kept. When the object has no
// renderer, it gets a mesh renderer with the first source's materials.
//
// Checked first: a source without a mesh throws std::invalid_argument naming it,
// and nothing is touched.
#include "engine/Component.h"

class CombineMeshes : public eng::Component {
    ENG_OBJECT(CombineMeshes, eng::Component)

    void Start() override;
    void Combine();
};
