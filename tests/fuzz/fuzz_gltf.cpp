// glTF models, text or binary by their first bytes, read from a file as the
// resource loader reads them; the animation importer reads the same file.
#include <cstring>

#include "engine/animation/GltfAnimationImporter.h"
#include "engine/render/GltfLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    td::fuzz::setUp();
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    auto file = td::fuzz::asFile(data, size, binary ? "model.glb" : "model.gltf");
    try {
        (void)eng::GltfLoader::load(file);
    } catch (const std::exception&) {
    }
    try {
        (void)eng::GltfAnimationImporter::ImportFile(file);
    } catch (const std::exception&) {
    }
    return 0;
}
