/*
 * Converts a glTF file into the engine's textures, materials, skins, meshes and node tree,
 * mirroring z on the way. The stages of load depend on each other: textures come first because
 * materials look them up by image, nodes are scanned to pair meshes with skins before the meshes
 * are built, and parents must be known before cycles and roots can be found. Reader turns
 * accessors into plain arrays after GltfFile::Locate has checked their range. Faults raised
 * through Reader::fail throw with the file's name, so no half-built model comes back.
 */
#include "engine/render/GltfLoader.h"

#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/render/GltfFile.h"
#include "engine/render/ShaderLibrary.h"

namespace eng {
namespace {

// glTF is right-handed; mirroring z gives the engine's left-handed space.
glm::vec3 mirror(const glm::vec3& v) {
    return {v.x, v.y, -v.z};
}
// Mirroring z keeps a turn about z and reverses turns about x and y, hence the two changed signs.
glm::quat mirror(const glm::quat& q) {
    return {q.w, -q.x, -q.y, q.z};
}
// Mirrors into glTF space, applies the matrix there and mirrors back. Entries with just one index
// on z change sign, so a translation of (1, 2, 3) becomes (1, 2, -3).
glm::mat4 mirror(const glm::mat4& m) {
    glm::mat4 s(1.0f);
    s[2][2] = -1.0f;
    return s * m * s;
}

// Holds the model by reference, so the model must outlive it; in load both live until the function
// returns.
class Reader {
public:
    Reader(const tinygltf::Model& model, std::string file) : m_(model), file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& what) const { throw std::runtime_error(file_ + ": " + what); }

    // Reads accessor `index` as floats, `comps` per element; normalised integers
    // become 0..1 as the format says.
    std::vector<float> floats(int index, int comps) const {
        const auto& acc = accessor(index);
        // The output is sized by comps while walk goes by the accessor's own component count, so
        // the two must agree or writes would miss their slots.
        if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type)) != comps)
            fail("accessor " + std::to_string(index) + " has the wrong element type");
        const GltfAccessorBytes bytes = locate(index);
        std::vector<float> out(bytes.count * static_cast<size_t>(comps));
        walk(bytes, [&](size_t i, int c, const unsigned char* p) {
            float v = 0.0f;
            switch (acc.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied, because an element's address need not be aligned for a float.
                    std::memcpy(&v, p, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // The full range maps to 0..1: 255 gives 1 and 51 gives 0.2.
                    v = *p / 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = s / 65535.0f;
                    break;
                }
                default:
                    fail("accessor " + std::to_string(index) + " has an unsupported component type");
            }
            out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = v;
        });
        return out;
    }

    // Returns all components in one flat list, element after element. The component count is the
    // accessor's own, so callers must test the length they get, as the joints code does with n *
    // 4.
    std::vector<uint32_t> uints(int index) const {
        const auto& acc = accessor(index);
        const GltfAccessorBytes bytes = locate(index);
        const int comps = bytes.components;
        std::vector<uint32_t> out(bytes.count * static_cast<size_t>(comps));
        walk(bytes, [&](size_t i, int c, const unsigned char* p) {
            uint32_t v = 0;
            switch (acc.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    v = *p;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                    std::memcpy(&v, p, 4);
                    break;
                default:
                    fail("accessor " + std::to_string(index) + " is not unsigned integers");
            }
            out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = v;
        });
        return out;
    }

    // Components per element of accessor `index`; fails for a missing accessor.
    int components(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= m_.accessors.size())
            fail("no accessor " + std::to_string(index));
        return tinygltf::GetNumComponentsInType(static_cast<uint32_t>(m_.accessors[static_cast<size_t>(index)].type));
    }

private:
    const tinygltf::Accessor& accessor(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= m_.accessors.size())
            fail("no accessor " + std::to_string(index));
        return m_.accessors[static_cast<size_t>(index)];
    }

    // Turns the text from Locate into an exception, so the readers above go on only with a range
    // that has been checked.
    GltfAccessorBytes locate(int index) const {
        GltfAccessorBytes b;
        if (auto why = GltfFile::Locate(m_, index, b); !why.empty()) fail(why);
        return b;
    }

    template <class F>
    void walk(const GltfAccessorBytes& b, F f) const {
        for (size_t i = 0; i < b.count; ++i)
            for (int c = 0; c < b.components; ++c) f(i, c, b.at(i, c));
    }

    const tinygltf::Model& m_;
    std::string file_;
};

}  // namespace

// Names need not be unique: the first match in file order wins, and -1 means there is none.
int GltfModel::findNode(const std::string& name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

GltfModel GltfLoader::load(const std::filesystem::path& file) {
    const tinygltf::Model src = GltfFile::Read(file);
    Reader rd(src, file.string());
    GltfModel out;

    for (const auto& img : src.images) {
        // The row copies below rely on this size; a shorter buffer would be read past its end.
        if (img.width <= 0 || img.height <= 0 || img.component != 4 || img.bits != 8 ||
            img.image.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4)
            rd.fail("image '" + img.name + "' is not 8-bit RGBA");
        auto tex = std::make_shared<Texture2D>(img.width, img.height);
        tex->setName(img.name);
        // Each row is copied as width * 4 bytes, which relies on Color32 being four bytes in RGBA
        // order.
        std::vector<Color32> px(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
        // Image rows come top first; the texture keeps the bottom row first.
        for (int y = 0; y < img.height; ++y)
            std::memcpy(&px[static_cast<size_t>(img.height - 1 - y) * static_cast<size_t>(img.width)],
                        &img.image[static_cast<size_t>(y) * static_cast<size_t>(img.width) * 4],
                        static_cast<size_t>(img.width) * 4);
        tex->setPixels32(px);
        tex->apply();
        // One texture per image in the same order, so an image number is also an index into this
        // list.
        out.textures.push_back(tex);
    }
    // A glTF texture points to an image, so this takes two lookups. If either number is missing or
    // out of range the result is null, and the material then gets no main texture.
    auto textureOf = [&](int texIndex) -> std::shared_ptr<Texture2D> {
        if (texIndex < 0 || static_cast<size_t>(texIndex) >= src.textures.size()) return nullptr;
        int s = src.textures[static_cast<size_t>(texIndex)].source;
        if (s < 0 || static_cast<size_t>(s) >= out.textures.size()) return nullptr;
        return out.textures[static_cast<size_t>(s)];
    };
    for (const auto& mat : src.materials) {
        const auto& pbr = mat.pbrMetallicRoughness;
        // Only "BLEND" selects the transparent shader; other alpha modes use the plain diffuse
        // one.
        bool blend = mat.alphaMode == "BLEND";
        auto m = std::make_shared<Material>(
            Shader::find(blend ? ShaderLibrary::kTransparentDiffuse : ShaderLibrary::kDiffuse));
        m->setName(mat.name);
        if (pbr.baseColorFactor.size() == 4)
            m->setColor(
                Color(pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2], pbr.baseColorFactor[3]));
        if (auto t = textureOf(pbr.baseColorTexture.index)) m->setMainTexture(t);
        // Kept in file order, since the material numbers of primitives are passed on unchanged.
        out.materials.push_back(m);
    }

    for (size_t s = 0; s < src.skins.size(); ++s) {
        const auto& sk = src.skins[s];
        // -1 stands for no skeleton node. The count is cast to int because in an unsigned
        // comparison -1 would be a huge number.
        if (sk.skeleton < -1 || sk.skeleton >= static_cast<int>(src.nodes.size()))
            rd.fail("skin '" + sk.name + "' names a missing skeleton node");
        GltfSkin skin{sk.name, sk.joints, sk.skeleton};
        for (int j : skin.joints)
            if (j < 0 || static_cast<size_t>(j) >= src.nodes.size())
                rd.fail("skin '" + sk.name + "' names a missing joint");
        out.skins.push_back(std::move(skin));
    }
    // A mesh takes the bind poses of the first skin that a node pairs it with.
    std::vector<int> skinOfMesh(src.meshes.size(), -1);
    // These checks come before any use of the numbers as an index, both here and in the mesh and
    // node stages below.
    for (const auto& n : src.nodes) {
        if (n.mesh < -1 || n.mesh >= static_cast<int>(src.meshes.size()))
            rd.fail("node '" + n.name + "' names a missing mesh " + std::to_string(n.mesh));
        if (n.skin < -1 || n.skin >= static_cast<int>(src.skins.size()))
            rd.fail("node '" + n.name + "' names a missing skin " + std::to_string(n.skin));
        // If nodes pair a mesh with skin 2 and later with skin 1, it keeps skin 2.
        if (n.mesh >= 0 && n.skin >= 0 && skinOfMesh[static_cast<size_t>(n.mesh)] < 0)
            skinOfMesh[static_cast<size_t>(n.mesh)] = n.skin;
    }

    for (size_t mi = 0; mi < src.meshes.size(); ++mi) {
        const auto& gm = src.meshes[mi];
        // All primitives of a mesh share these vertex arrays, and each primitive becomes one
        // submesh with its own index list.
        std::vector<glm::vec3> pos, nrm;
        std::vector<glm::vec2> uv;
        std::vector<Color> col;
        std::vector<BoneWeight> bw;
        std::vector<std::vector<uint32_t>> subs;
        std::vector<int> mats;
        // One primitive without an attribute clears its flag for the whole mesh: that array would
        // be shorter than the positions, and its entries would belong to the wrong vertices.
        bool hasN = true, hasUv = true, hasCol = true, hasW = true;
        for (const auto& prim : gm.primitives) {
            // -1 is tinygltf's value for a mode that was not given, and the format's default is
            // triangles.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
                rd.fail("mesh '" + gm.name + "': only triangle lists are supported");
            auto attr = [&](const char* name) {
                auto it = prim.attributes.find(name);
                return it == prim.attributes.end() ? -1 : it->second;
            };
            if (attr("POSITION") < 0) rd.fail("mesh '" + gm.name + "': primitive without positions");
            // The number of vertices from earlier primitives, which this primitive's indices are
            // shifted by.
            auto base = static_cast<uint32_t>(pos.size());
            auto p = rd.floats(attr("POSITION"), 3);
            size_t n = p.size() / 3;
            for (size_t i = 0; i < n; ++i) pos.push_back(mirror(glm::vec3(p[i * 3], p[i * 3 + 1], p[i * 3 + 2])));
            if (attr("NORMAL") >= 0) {
                auto v = rd.floats(attr("NORMAL"), 3);
                if (v.size() != p.size()) rd.fail("mesh '" + gm.name + "': normals do not match positions");
                for (size_t i = 0; i < n; ++i) nrm.push_back(mirror(glm::vec3(v[i * 3], v[i * 3 + 1], v[i * 3 + 2])));
            } else {
                hasN = false;
            }
            if (attr("TEXCOORD_0") >= 0) {
                auto v = rd.floats(attr("TEXCOORD_0"), 2);
                if (v.size() / 2 != n) rd.fail("mesh '" + gm.name + "': uvs do not match positions");
                // glTF's v runs down the image.
                for (size_t i = 0; i < n; ++i) uv.emplace_back(v[i * 2], 1.0f - v[i * 2 + 1]);
            } else {
                hasUv = false;
            }
            if (attr("COLOR_0") >= 0) {
                // Three components are colour without alpha, and alpha then becomes 1.
                const int comps = rd.components(attr("COLOR_0"));
                if (comps != 3 && comps != 4) rd.fail("mesh '" + gm.name + "': colours must have 3 or 4 components");
                auto v = rd.floats(attr("COLOR_0"), comps);
                if (v.size() / static_cast<size_t>(comps) != n)
                    rd.fail("mesh '" + gm.name + "': colours do not match positions");
                for (size_t i = 0; i < n; ++i)
                    col.emplace_back(v[i * comps], v[i * comps + 1], v[i * comps + 2],
                                     comps == 4 ? v[i * comps + 3] : 1.0f);
            } else {
                hasCol = false;
            }
            // Joints and weights count only as a pair; with one of them missing the mesh is
            // treated as having no bone weights.
            if (attr("JOINTS_0") >= 0 && attr("WEIGHTS_0") >= 0) {
                auto j = rd.uints(attr("JOINTS_0"));
                auto w = rd.floats(attr("WEIGHTS_0"), 4);
                // uints accepts any component count, so this also refuses joints that do not come
                // in fours.
                if (j.size() != n * 4 || w.size() != n * 4)
                    rd.fail("mesh '" + gm.name + "': bone weights do not match positions");
                for (size_t i = 0; i < n; ++i) {
                    BoneWeight b{static_cast<int>(j[i * 4]),
                                 static_cast<int>(j[i * 4 + 1]),
                                 static_cast<int>(j[i * 4 + 2]),
                                 static_cast<int>(j[i * 4 + 3]),
                                 w[i * 4],
                                 w[i * 4 + 1],
                                 w[i * 4 + 2],
                                 w[i * 4 + 3]};
                    float sum = b.weight0 + b.weight1 + b.weight2 + b.weight3;
                    // Scaled to add up to 1: weights 0.5, 0.25, 0.25, 0.25 sum to 1.25 and become
                    // 0.4, 0.2, 0.2, 0.2. A sum of zero is left alone, as dividing by it would
                    // give NaN.
                    if (sum > 0.0f) b.weight0 /= sum, b.weight1 /= sum, b.weight2 /= sum, b.weight3 /= sum;
                    bw.push_back(b);
                }
            } else {
                hasW = false;
            }
            std::vector<uint32_t> idx;
            if (prim.indices >= 0) {
                idx = rd.uints(prim.indices);
            } else {
                // Without indices the vertices are used in order, three to a triangle.
                for (uint32_t i = 0; i < n; ++i) idx.push_back(i);
            }
            if (idx.size() % 3 != 0) rd.fail("mesh '" + gm.name + "': index count is not a multiple of 3");
            for (auto& i : idx) {
                // Tested before the shift, so a primitive can reach only its own vertices. With 4
                // vertices and a base of 10, index 3 becomes 13 and index 4 is refused.
                if (i >= n) rd.fail("mesh '" + gm.name + "': index " + std::to_string(i) + " out of range");
                i += base;
            }
            // Mirroring turns counter-clockwise fronts into the engine's clockwise ones.
            for (size_t t = 0; t + 2 < idx.size(); t += 3) std::swap(idx[t + 1], idx[t + 2]);
            subs.push_back(std::move(idx));
            // Added together with the index list, so submesh s goes with material number s of this
            // mesh.
            mats.push_back(prim.material);
        }
        auto mesh = std::make_shared<Mesh>(gm.name);
        // Taken before the positions are moved away; the other arrays are measured against it.
        size_t total = pos.size();
        mesh->setVertices(std::move(pos));
        if (hasN && nrm.size() == total) mesh->setNormals(std::move(nrm));
        if (hasUv && uv.size() == total) mesh->setUv(std::move(uv));
        if (hasCol && col.size() == total) mesh->setColors(std::move(col));
        if (hasW && bw.size() == total) mesh->setBoneWeights(std::move(bw));
        // A mesh without primitives still gets one submesh.
        mesh->setSubMeshCount(std::max<int>(1, static_cast<int>(subs.size())));
        for (size_t s = 0; s < subs.size(); ++s) mesh->setTriangles(std::move(subs[s]), static_cast<int>(s));
        // Done after the vertices and triangles are set, as normals are worked out from both.
        if (mesh->normals().empty()) mesh->recalculateNormals();
        if (int sk = skinOfMesh[mi]; sk >= 0) {
            const auto& skin = src.skins[static_cast<size_t>(sk)];
            // Without matrices in the file each bone keeps the identity, which is the format's
            // default.
            std::vector<glm::mat4> bind(skin.joints.size(), glm::mat4(1.0f));
            if (skin.inverseBindMatrices >= 0) {
                auto v = rd.floats(skin.inverseBindMatrices, 16);
                if (v.size() != bind.size() * 16)
                    rd.fail("skin '" + skin.name + "': bind matrices do not match joints");
                // Mirrored like the vertices and nodes, or the bones would pull the mesh in the
                // wrong space. Each matrix is 16 floats, column after column, which is also glm's
                // order.
                for (size_t b = 0; b < bind.size(); ++b) bind[b] = mirror(glm::make_mat4(&v[b * 16]));
            }
            // Joint numbers index the bind poses, so each must lie below their count. One too
            // large for int turned negative when it was cast, which the first test catches.
            for (const auto& w : mesh->boneWeights())
                for (int bi : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3})
                    if (bi < 0 || static_cast<size_t>(bi) >= bind.size())
                        rd.fail("mesh '" + gm.name + "': bone index " + std::to_string(bi) + " beyond its skin");
            mesh->setBindposes(std::move(bind));
        }
        out.meshes.push_back(mesh);
        // Runs parallel to the meshes: entry i lists the materials of mesh i, one for each
        // submesh.
        out.meshMaterials.push_back(std::move(mats));
    }

    // Sized in full first, because a node writes its number into children that may come later in
    // the list, and so that the reference d stays valid.
    out.nodes.resize(src.nodes.size());
    for (size_t i = 0; i < src.nodes.size(); ++i) {
        const auto& n = src.nodes[i];
        auto& d = out.nodes[i];
        d.name = n.name;
        d.mesh = n.mesh;  // both checked above
        d.skin = n.skin;
        // A full matrix takes precedence; translation, rotation and scale are read only when there
        // is none.
        if (n.matrix.size() == 16) {
            glm::mat4 m = mirror(glm::mat4(glm::make_mat4(n.matrix.data())));
            d.position = glm::vec3(m[3]);
            // The scale on each axis is the length of that column: (0, 2, 0) gives 2.
            d.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
            glm::mat3 r{glm::vec3(m[0]) / d.scale.x, glm::vec3(m[1]) / d.scale.y, glm::vec3(m[2]) / d.scale.z};
            d.rotation = glm::quat_cast(r);
        } else {
            if (n.translation.size() == 3)
                d.position = mirror(glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
            // glTF stores x, y, z, w, while the glm constructor takes w first.
            if (n.rotation.size() == 4)
                d.rotation = mirror(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                              static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
            // Not mirrored: a scale along z acts the same in both directions, so it is equal in
            // both spaces.
            if (n.scale.size() == 3) d.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
        }
        for (int c : n.children) {
            // A child that already has a parent is refused. This catches two parents and also a
            // child listed twice by one node, since the first listing sets the parent.
            if (c < 0 || static_cast<size_t>(c) >= src.nodes.size() || out.nodes[static_cast<size_t>(c)].parent >= 0)
                rd.fail("node '" + n.name + "' has a bad child " + std::to_string(c));
            out.nodes[static_cast<size_t>(c)].parent = static_cast<int>(i);
            d.children.push_back(c);
        }
    }
    // One parent each is checked above; a cycle (a node its own child, or a ring of
    // them) is the one shape left that is not a forest. Walk up from each node,
    // marking the way: meeting the walk's own mark is a cycle.
    {
        std::vector<int> mark(out.nodes.size(), -1);  // the walk that passed, or -2: leads to a root
        for (size_t i = 0; i < out.nodes.size(); ++i) {
            int n = static_cast<int>(i);
            // Goes up until it passes a root or meets a node marked before. If 0 hangs below 1 and
            // 1 below 2, walk 0 marks all three, and walks 1 and 2 then stop at once on -2.
            while (n >= 0 && mark[static_cast<size_t>(n)] == -1) {
                mark[static_cast<size_t>(n)] = static_cast<int>(i);
                n = out.nodes[static_cast<size_t>(n)].parent;
            }
            // A mark of -2 was left by an earlier walk that reached a root, so only this walk's
            // own number proves a loop.
            if (n >= 0 && mark[static_cast<size_t>(n)] == static_cast<int>(i))
                rd.fail("node '" + out.nodes[static_cast<size_t>(n)].name + "' is its own ancestor");
            // Goes over the same path again to mark it as leading to a root, so later walks need
            // not climb it and the total work stays in proportion to the nodes.
            for (n = static_cast<int>(i); n >= 0 && mark[static_cast<size_t>(n)] == static_cast<int>(i);
                 n = out.nodes[static_cast<size_t>(n)].parent)
                mark[static_cast<size_t>(n)] = -2;
        }
    }
    // Without a default scene the first one is used.
    int scene = src.defaultScene >= 0 ? src.defaultScene : 0;
    if (static_cast<size_t>(scene) < src.scenes.size()) {
        // Entries that are out of range or have a parent are skipped; a node with a parent is
        // reached through it, and as a root it would appear twice.
        for (int r : src.scenes[static_cast<size_t>(scene)].nodes)
            if (r >= 0 && static_cast<size_t>(r) < out.nodes.size() && out.nodes[static_cast<size_t>(r)].parent < 0)
                out.roots.push_back(r);
    } else {
        // With no such scene each node without a parent becomes a root, so the whole forest is
        // kept.
        for (size_t i = 0; i < out.nodes.size(); ++i)
            if (out.nodes[i].parent < 0) out.roots.push_back(static_cast<int>(i));
    }
    return out;
}

}  // namespace eng
