#pragma once
// Clips from the animations of a glTF file (.gltf or .glb). Each channel becomes a
// curve on the transform path of its node: the node names from the scene's root
// node down, joined with "/" (an unnamed node is "node<index>"), as the model's
// objects are named when it is built. glTF is right-handed; z is mirrored into
// the engine's left-handed space, as the mesh loader does. Step, linear and
// cubic-spline samplers map to the matching interpolation; morph weights are not
// animated (skipped with a warning).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace tinygltf {
class Model;
}

namespace eng {

class GltfAnimationImporter {
public:
    // Throws DataError naming the file and the problem.
    static std::vector<std::shared_ptr<AnimationClip>> ImportFile(const std::filesystem::path& file);
    static std::vector<std::shared_ptr<AnimationClip>> Import(const tinygltf::Model& model, const std::string& source);
    // For tests: a .gltf text with its buffers embedded as data URIs.
    static std::vector<std::shared_ptr<AnimationClip>> ImportText(const std::string& gltfJson,
                                                                  const std::string& source);

    // The path of every node, by index.
    static std::vector<std::string> NodePaths(const tinygltf::Model& model);
};

}  // namespace eng
