/*
 * Fills the mesh filter list afresh in Awake, so repeats add no duplicates.
 */
#include "rigging/MeshOptimizer.h"

#include "engine/GameObject.h"

ENG_REGISTER(MeshOptimizer) {}

void MeshOptimizer::Awake() {
    meshFilters_.clear();
    for (eng::MeshFilter* f : gameObject()->GetComponentsInChildren<eng::MeshFilter>()) meshFilters_.emplace_back(f);
}
