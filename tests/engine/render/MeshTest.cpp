/*
 * Checks mesh data from three sides: the built-in shapes, the rules that keep a mesh's arrays
 * consistent, and the merging of several meshes into one. A mesh ties its normals, weights and
 * indices to its vertex count, so the tests set vertices first and then watch what later edits
 * reject, drop or renumber. Two counters, one for any edit and one for index edits, are compared
 * before and after changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"

namespace {

using eng::Mesh;
using eng::MeshPrimitives;

// Every primitive is closed or flat as it should be, its normals point away from
// its centre, and each triangle's winding agrees with its normals (clockwise
// fronts in the left-handed space).
TEST(MeshPrimitivesTest, ShapesHaveOutwardNormalsAndMatchingWinding) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        glm::vec3 size;
    };
    const Case cases[] = {
        {"box", MeshPrimitives::box(), {1, 1, 1}},         {"sphere", MeshPrimitives::sphere(), {1, 1, 1}},
        {"capsule", MeshPrimitives::capsule(), {1, 2, 1}}, {"cylinder", MeshPrimitives::cylinder(), {1, 2, 1}},
        {"plane", MeshPrimitives::plane(), {10, 0, 10}},   {"quad", MeshPrimitives::quad(), {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        ASSERT_GT(m.vertexCount(), 0u);
        ASSERT_EQ(m.normals().size(), m.vertexCount());
        ASSERT_EQ(m.uv().size(), m.vertexCount());
        // Width, height and depth of the bounds. The flat shapes have one zero here: y for the
        // plane, z for the quad.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(m.bounds().size()[i], c.size[i], 1e-4f);
        auto tri = m.triangles();
        ASSERT_EQ(tri.size() % 3, 0u);
        int wrong = 0;
        for (size_t t = 0; t < tri.size(); t += 3) {
            const auto &a = m.vertices()[tri[t]], &b = m.vertices()[tri[t + 1]], &d = m.vertices()[tri[t + 2]];
            // For a clockwise front this cross product points out of the face. With corners
            // (0,0,0), (0,1,0), (1,0,0) it is the cross of (0,1,0) and (1,0,0), which gives
            // (0,0,-1), towards a viewer at -z.
            glm::vec3 face = glm::cross(b - a, d - a);
            // A triangle with no area has no direction; its dot product would be about zero and be
            // counted as wrong.
            if (glm::length(face) < 1e-9f) continue;  // sliver at a pole
            glm::vec3 n = m.normals()[tri[t]] + m.normals()[tri[t + 1]] + m.normals()[tri[t + 2]];
            if (glm::dot(face, n) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        // Only solid shapes are tested against the origin. On a flat shape through the origin this
        // product is zero whichever way the normal points, so the quad and the plane have their
        // directions checked separately after the loop.
        if (c.size.x > 0 && c.size.y > 0 && c.size.z > 0) {
            for (size_t i = 0; i < m.vertexCount(); ++i)
                EXPECT_GE(glm::dot(m.normals()[i], m.vertices()[i]), -1e-4f) << "vertex " << i;
        }
    }
    EXPECT_NEAR(MeshPrimitives::quad()->normals()[0].z, -1.0f, 1e-6f);
    EXPECT_NEAR(MeshPrimitives::plane()->normals()[0].y, 1.0f, 1e-6f);
}

TEST(MeshTest, RejectsArraysAndIndicesThatDoNotFit) {
    Mesh m("tri");
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // Each call breaks one rule: one normal for three vertices, a count that is not a multiple of
    // three, index 3 where 2 is the last, and sub-mesh 1 where only sub-mesh 0 exists.
    EXPECT_THROW(m.setNormals({{0, 0, -1}}), std::invalid_argument);
    EXPECT_THROW(m.setTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(m.setTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(m.setTriangles({0, 1, 2}, 1), std::out_of_range);
    m.setTriangles({0, 1, 2});
    uint64_t before = m.revision();
    m.recalculateNormals();
    EXPECT_GT(m.revision(), before);
    EXPECT_NEAR(m.normals()[0].z, -1.0f, 1e-6f);  // clockwise from -z faces -z
    // Fewer vertices: indices that now point past the end are dropped, not kept.
    m.setVertices({{0, 0, 0}});
    EXPECT_TRUE(m.triangles(0).empty());
    // Three normals no longer fit one vertex, so they go too.
    EXPECT_TRUE(m.normals().empty());
}

TEST(MeshTest, CombineKeepsEntryOrderAndOffsetsIndices) {
    auto a = std::make_shared<Mesh>("a");
    a->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    a->setSubMeshCount(2);
    a->setTriangles({0, 1, 2}, 0);
    a->setTriangles({0, 2, 3}, 1);
    // Part a is bound wholly to bone 0 and part b to bone 1, so the merged weights show which part
    // each vertex came from.
    a->setBoneWeights(std::vector<eng::BoneWeight>(4, {.boneIndex0 = 0, .weight0 = 1}));
    auto b = std::make_shared<Mesh>("b");
    b->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    b->setTriangles({0, 1, 2});
    b->setBoneWeights(std::vector<eng::BoneWeight>(3, {.boneIndex0 = 1, .weight0 = 1}));
    glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));

    struct Case {
        bool merge, matrices;
        int subMeshes;
        float firstOfB;
    };
    for (const Case& c : {Case{true, true, 1, 5.0f}, Case{false, false, 2, 0.0f}}) {
        Mesh out("out");
        // Takes only the second sub-mesh of a, yet all four of its vertices are copied, even
        // vertex 1, which that sub-mesh does not use. Part b therefore starts at vertex 4, and its
        // indices 0, 1, 2 become 4, 5, 6.
        const eng::CombineInstance entries[] = {{a, 1, glm::mat4(1.0f)}, {b, 0, moved}};
        out.combineMeshes(entries, c.merge, c.matrices);
        ASSERT_EQ(out.vertexCount(), 7u);
        EXPECT_EQ(out.subMeshCount(), c.subMeshes);
        // Vertex 4 is the first of b, at x = 0 in its own mesh. It lands at 5 when the matrices
        // are applied and stays at 0 when they are ignored.
        EXPECT_FLOAT_EQ(out.vertices()[4].x, c.firstOfB);
        std::vector<uint32_t> expected{0, 2, 3, 4, 5, 6};
        // The same list is expected with one sub-mesh or two, as triangles() without an argument
        // runs through the sub-meshes in order.
        EXPECT_EQ(out.triangles(), expected);
        ASSERT_EQ(out.boneWeights().size(), 7u);
        EXPECT_EQ(out.boneWeights()[3].boneIndex0, 0);
        // Bone indices are copied as they are; unlike vertex indices they get no offset.
        EXPECT_EQ(out.boneWeights()[4].boneIndex0, 1);
    }
    // The sub-meshes of one part in a row: its vertices once, both index lists on them.
    Mesh parts("parts");
    const eng::CombineInstance run[] = {{a, 0, glm::mat4(1.0f)}, {a, 1, glm::mat4(1.0f)}, {b, 0, moved}};
    parts.combineMeshes(run, false, true);
    // 4 + 3 = 7. Copying a once for each of its two entries would give 11.
    EXPECT_EQ(parts.vertexCount(), 7u);
    EXPECT_EQ(parts.subMeshCount(), 3);
    EXPECT_EQ(parts.triangles(1), (std::vector<uint32_t>{0, 2, 3}));
    EXPECT_EQ(parts.triangles(2), (std::vector<uint32_t>{4, 5, 6}));

    Mesh out;
    // Part a has sub-meshes 0 and 1, so 2 is one past the end.
    const eng::CombineInstance bad[] = {{a, 2, glm::mat4(1.0f)}};
    EXPECT_THROW(out.combineMeshes(bad), std::out_of_range);
}

// Which edits count as new indices: the GPU copy uploads them again only then.
TEST(MeshTest, IndexRevisionMovesOnlyWithTheIndices) {
    struct Case {
        const char* edit;
        std::function<void(Mesh&)> apply;
        bool newIndices;
    };
    const std::vector<Case> cases = {
        {"same-count vertices",
         [](Mesh& m) {
             m.setVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}});
         },
         false},
        {"normals", [](Mesh& m) { m.recalculateNormals(); }, false},
        {"colours",
         [](Mesh& m) {
             m.setColors({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
         },
         false},
        {"fewer vertices dropping indices",
         [](Mesh& m) {
             m.setVertices({{0, 0, 0}});
         },
         true},
        {"triangles",
         [](Mesh& m) {
             m.setTriangles({2, 1, 0});
         },
         true},
        {"sub-mesh count", [](Mesh& m) { m.setSubMeshCount(2); }, true},
        {"clear", [](Mesh& m) { m.clear(); }, true},
    };
    for (const auto& c : cases) {
        Mesh m("tri");
        m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        m.setTriangles({0, 1, 2});
        // Both counters are read after the setup, so only the edit under test can move them.
        uint64_t rev = m.revision(), idx = m.indexRevision();
        c.apply(m);
        EXPECT_GT(m.revision(), rev) << c.edit;
        // Works in both directions: an index edit must move the counter, and any other edit must
        // leave it as it was.
        EXPECT_EQ(m.indexRevision() != idx, c.newIndices) << c.edit;
    }
}

}  // namespace
