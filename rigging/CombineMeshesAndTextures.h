#pragma once
// Packs the main textures of a list of objects into one atlas on a square grid
// (one cell per distinct texture, in order of first appearance), gives every
// object one shared material (a copy of the first object's, with the atlas) and
// moves its texture coordinates into its cell; the objects marked static are then
// baked into one mesh on this component's object, and their own meshes and
// renderers are cleared.
//
// The textures are square and as wide as the first object's. Everything is
// checked before anything changes: an object without a mesh, renderer, material or
// main texture, a texture of another size, or an atlas above the largest texture
// size throws std::invalid_argument naming the object.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/Texture2D.h"

class CombineMeshesAndTextures : public eng::Component {
    ENG_OBJECT(CombineMeshesAndTextures, eng::Component)

    std::vector<eng::Ref<eng::GameObject>> objectsToCombine;
    bool useMipMaps = true;
    eng::TextureFormat textureFormat = eng::TextureFormat::RGB24;

    void Start() override;
    // Nothing for fewer than two objects.
    void Combine();

    // Cells per side of the grid for the distinct main textures of the objects:
    // 1 for one, 2 up to 4, 4 up to 16, 8 up to 64, and beyond that the next
    // power of two whose square holds them all.
    static int GetTextureSize(const std::vector<eng::Ref<eng::GameObject>>& objects);
};
