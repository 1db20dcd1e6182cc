#pragma once
// Gathers the mesh filters of its object and its children at creation and does
// nothing else with them.
#include <vector>

#include "engine/Component.h"
#include "engine/render/MeshFilter.h"

class MeshOptimizer : public eng::Component {
    ENG_OBJECT(MeshOptimizer, eng::Component)

    void Awake() override;
    const std::vector<eng::Ref<eng::MeshFilter>>& meshFilters() const { return meshFilters_; }

private:
    std::vector<eng::Ref<eng::MeshFilter>> meshFilters_;
};
