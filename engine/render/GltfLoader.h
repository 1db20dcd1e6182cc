#pragma once
// Reads .gltf (with its buffers and images beside it or embedded) and .glb files.
#include <filesystem>

#include "engine/render/GltfModel.h"

namespace eng {

class GltfLoader {
public:
    // Throws std::runtime_error naming the file and what is wrong with it.
    static GltfModel load(const std::filesystem::path& file);
};

}  // namespace eng
