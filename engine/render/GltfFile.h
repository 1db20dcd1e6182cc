#pragma once
// Reads a glTF file into tinygltf's model, refusing it before tinygltf gets it when
// its JSON nests too deep or a buffer or image "uri" would leave the asset root (a
// model outside the root: its own folder). Images are checked for size from their
// header before they are decoded.
#include <tiny_gltf.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

// Where an accessor's elements lie, checked against its view and its buffer.
struct GltfAccessorBytes {
    const unsigned char* data = nullptr;  // first element
    size_t count = 0;
    size_t stride = 0;  // bytes from one element to the next
    int components = 0;
    int componentSize = 0;

    const unsigned char* at(size_t i, int c) const {
        return data + i * stride + static_cast<size_t>(c) * static_cast<size_t>(componentSize);
    }
};

class GltfFile {
public:
    // .gltf or .glb by the extension. Throws DataError naming the file (and the key
    // for paths that are refused).
    static tinygltf::Model Read(const std::filesystem::path& file);
    // glTF JSON held in memory; it may name no outside file.
    static tinygltf::Model ReadText(const std::string& json, const std::string& source);

    // Empty when the accessor's elements all lie inside its view and buffer;
    // otherwise what is wrong. The sums cannot wrap, whatever the numbers.
    static std::string Locate(const tinygltf::Model& model, int accessor, GltfAccessorBytes& out);
};

}  // namespace eng
