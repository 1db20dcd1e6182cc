/*
 * Builds a small glTF model as text, with its animation data packed into a base64 data URI, and
 * checks what the importer makes of it. Base64 feeds Model, and both tests hand Model's text to
 * ImportText. One test follows three channels into curves and checks node paths, sampling between
 * keys and the change of handedness. The other gives the first sampler an interpolation its data
 * does not fit, then tries broken JSON and an absent path.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"
#include "engine/animation/GltfAnimationImporter.h"

namespace {

// Encodes the floats' raw bytes in the machine's own byte order. glTF buffers are little-endian,
// so the text is right for a model only on a little-endian machine.
std::string Base64(const std::vector<float>& floats) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> b(floats.size() * 4);
    std::memcpy(b.data(), floats.data(), b.size());
    std::string out;
    // Three bytes make 24 bits, split into four characters. Model's 22 floats are 88 bytes: 29
    // full groups and one byte over, so its text ends in two '=' signs.
    for (size_t i = 0; i < b.size(); i += 3) {
        unsigned v = b[i] << 16 | (i + 1 < b.size() ? b[i + 1] << 8 : 0) | (i + 2 < b.size() ? b[i + 2] : 0);
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < b.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < b.size() ? abc[v & 63] : '=';
    }
    return out;
}

// Nodes Root > Hips, and an unnamed third; "walk" moves and turns Hips (linear)
// and steps the third's scale.
std::string Model(const std::string& interpolation = "LINEAR") {
    // Sine and cosine of 45 degrees, the half angle, so (0, s, 0, s) is a 90 degree turn about y.
    const float s = 0.70710678f;
    // The byte offsets, lengths and counts in the JSON below are written by hand, so they must
    // change together with this list.
    std::vector<float> data = {0, 1,                    // times, offset 0
                               0, 0, 1, 2, 0, 3,        // translations, offset 8
                               0, 0, 0, 1, 0, s, 0, s,  // rotations (x, y, z, w), offset 32
                               1, 1, 1, 2, 2, 2};       // scales, offset 64
    std::string uri = "data:application/octet-stream;base64," + Base64(data);
    return R"({"asset": {"version": "2.0"},
      "buffers": [{"byteLength": 88, "uri": ")" +
           uri + R"("}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 8}, {"buffer": 0, "byteOffset": 8, "byteLength": 24},
                      {"buffer": 0, "byteOffset": 32, "byteLength": 32}, {"buffer": 0, "byteOffset": 64, "byteLength": 24}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
                    {"bufferView": 1, "componentType": 5126, "count": 2, "type": "VEC3"},
                    {"bufferView": 2, "componentType": 5126, "count": 2, "type": "VEC4"},
                    {"bufferView": 3, "componentType": 5126, "count": 2, "type": "VEC3"}],
      "nodes": [{"name": "Root", "children": [1]}, {"name": "Hips"}, {}],
      "scenes": [{"nodes": [0, 2]}],
      "animations": [{"name": "walk",
        "samplers": [{"input": 0, "output": 1, "interpolation": ")" +
           interpolation + R"("},
                     {"input": 0, "output": 2}, {"input": 0, "output": 3, "interpolation": "STEP"}],
        "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}},
                     {"sampler": 1, "target": {"node": 1, "path": "rotation"}},
                     {"sampler": 2, "target": {"node": 2, "path": "scale"}}]}]})";
}

TEST(GltfAnimationImporterTest, ChannelsBecomeCurvesOnNodePaths) {
    auto clips = eng::GltfAnimationImporter::ImportText(Model(), "runner.gltf");
    ASSERT_EQ(clips.size(), 1u);
    const auto& walk = *clips[0];
    EXPECT_EQ(walk.clipName(), "walk");
    EXPECT_FLOAT_EQ(walk.length(), 1.0f);
    ASSERT_EQ(walk.curves().size(), 3u);

    const auto& move = walk.curves()[0];
    EXPECT_EQ(move.path, "Root/Hips");
    EXPECT_EQ(move.property, eng::AnimatedProperty::Position);
    // Halfway between (0, 0, 1) and (2, 0, 3) is (1, 0, 2), before z changes sign.
    eng::Vector3 mid = std::get<eng::Vector3Track>(move.track).Evaluate(0.5f);
    EXPECT_NEAR(mid.x, 1.0f, 1e-5);
    EXPECT_NEAR(mid.z, -2.0f, 1e-5);  // z mirrored into the left-handed space

    const auto& turn = walk.curves()[1];
    eng::Quaternion end = std::get<eng::RotationTrack>(turn.track).Evaluate(1.0f);
    EXPECT_NEAR(eng::Math::Angle(end, eng::Math::Euler(0, -90, 0)), 0.0f, 0.01f);  // mirrored turn

    // A node without a name is called by its index, and as a scene root it has no parent in its
    // path. Its scale holds 1 right up to the second key, where a linear track would already give
    // 1.99.
    const auto& grow = walk.curves()[2];
    EXPECT_EQ(grow.path, "node2");
    const auto& steps = std::get<eng::Vector3Track>(grow.track);
    EXPECT_EQ(steps.interpolation, eng::Interpolation::Step);
    EXPECT_EQ(steps.Evaluate(0.99f).x, 1.0f);
}

TEST(GltfAnimationImporterTest, BadChannelsNameTheFile) {
    // A cubic sampler needs three values per key; this one has one.
    try {
        // The argument reaches sampler 0 alone, so the error must point at channel 0. Two keys
        // would need six values, and the accessor has two.
        eng::GltfAnimationImporter::ImportText(Model("CUBICSPLINE"), "runner.gltf");
        ADD_FAILURE() << "accepted a short cubic sampler";
    } catch (const eng::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("runner.gltf: animation \"walk\" channel 0"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(eng::GltfAnimationImporter::ImportText("{ not json", "bad.gltf"), eng::DataError);
    EXPECT_THROW(eng::GltfAnimationImporter::ImportFile("/nonexistent/model.glb"), eng::DataError);
}

}  // namespace
