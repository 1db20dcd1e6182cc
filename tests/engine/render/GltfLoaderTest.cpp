/*
 * Loads small glTF models from the test data and checks both what a good file turns into and how a
 * bad one is refused. The good model is followed from its mesh through skin, nodes and materials,
 * with the change from glTF's right-handed space to the left-handed one checked on each part it
 * touches. The refusal tests walk tables of file names and message fragments, and count on the
 * loader throwing std::runtime_error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/GltfLoader.h"
#include "tests/support/Roots.h"

namespace {

const std::string kData = std::string(TD_SOURCE_ROOT) + "/tests/engine/render/data/";

TEST(GltfLoaderTest, SkinnedMeshArrivesInLeftHandedSpace) {
    auto model = eng::GltfLoader::load(kData + "strip_skinned.gltf");
    ASSERT_EQ(model.meshes.size(), 1u);
    const auto& mesh = *model.meshes[0];
    ASSERT_EQ(mesh.vertexCount(), 4u);
    EXPECT_FLOAT_EQ(mesh.vertices()[2].z, -0.25f);  // z mirrored
    EXPECT_FLOAT_EQ(mesh.normals()[0].z, -1.0f);
    EXPECT_FLOAT_EQ(mesh.uv()[0].y, 1.0f);        // v flipped
    // Mirroring one axis turns every triangle inside out, so the corner order has to be reversed
    // as well: 0, 1, 2 becomes 0, 2, 1, for example.
    std::vector<uint32_t> tri{0, 2, 1, 2, 3, 1};  // windings reversed
    EXPECT_EQ(mesh.triangles(), tri);
    ASSERT_EQ(mesh.boneWeights().size(), 4u);
    EXPECT_EQ(mesh.boneWeights()[2].boneIndex1, 0);
    EXPECT_EQ(mesh.boneWeights()[2].boneIndex0, 1);
    EXPECT_FLOAT_EQ(mesh.boneWeights()[2].weight0, 0.5f);
    ASSERT_EQ(mesh.bindposes().size(), 2u);
    // glm indexes by column first, so [3][1] is the y translation of the second joint's bind pose.
    // Mirroring z leaves it alone.
    EXPECT_FLOAT_EQ(mesh.bindposes()[1][3][1], -1.0f);

    ASSERT_EQ(model.skins.size(), 1u);
    EXPECT_EQ(model.skins[0].joints, (std::vector<int>{0, 1}));
    int tip = model.findNode("tip");
    // Must hold before the cast below, because a negative index would turn into a huge size_t.
    ASSERT_GE(tip, 0);
    EXPECT_EQ(model.nodes[static_cast<size_t>(tip)].parent, model.findNode("root"));
    // A turn about z lies in the mirror plane and keeps its angle.
    glm::vec3 e = glm::degrees(glm::eulerAngles(model.nodes[static_cast<size_t>(tip)].rotation));
    EXPECT_NEAR(e.z, 45.0f, 1e-3f);
    int strip = model.findNode("Strip");
    EXPECT_FLOAT_EQ(model.nodes[static_cast<size_t>(strip)].position.z, -3.0f);
    EXPECT_EQ(model.roots, (std::vector<int>{0, 3}));
    ASSERT_EQ(model.materials.size(), 1u);
    EXPECT_EQ(model.materials[0]->color(), eng::Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(model.meshMaterials[0], std::vector<int>{0});
}

TEST(GltfLoaderTest, BadFilesNameTheFileAndTheFault) {
    struct Case {
        std::string file, fragment;
    };
    // For the absent file the fragment is the file name itself, so both checks below ask for the
    // same text.
    for (const Case& c : {Case{"bad_index.gltf", "index 9"}, Case{"missing.gltf", "missing.gltf"}}) {
        try {
            eng::GltfLoader::load(kData + c.file);
            // Reached only when load returned without throwing. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << c.file;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
    }
}

// Each of these once crashed, read outside its buffer or read a file outside the
// model's folder; each is now refused with the file and the fault named.
TEST(GltfLoaderTest, HostileFilesAreRefused) {
    const std::string dir = std::string(TD_SOURCE_ROOT) + "/tests/data/gltf/";
    struct Case {
        const char* file;
        const char* fragment;
    };
    // Each fragment is matched as a substring of the message. The first buffer case also pins the
    // quoted path, while the other two path cases pin just the key.
    const Case cases[] = {
        {"accessor_count_wraps.gltf", "accessor 0 reads past its view"},
        {"view_offset_wraps.gltf", "accessor 0: its view runs past the buffer"},
        {"color_index.gltf", "no accessor 100000"},
        {"color_one_component.gltf", "colours must have 3 or 4 components"},
        {"skin_index.gltf", "names a missing skin 5"},
        {"node_own_child.gltf", "is its own ancestor"},
        {"node_ring.gltf", "is its own ancestor"},
        {"buffer_outside.gltf", "key \"buffers[0].uri\" = \"../../../../../../../../etc/passwd\""},
        {"buffer_outside_encoded.gltf", "key \"buffers[0].uri\""},
        {"image_outside.gltf", "key \"images[0].uri\""},
    };
    for (const Case& c : cases) {
        try {
            eng::GltfLoader::load(dir + c.file);
            ADD_FAILURE() << c.file << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

}  // namespace
