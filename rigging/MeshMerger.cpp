/*
 * Joins the meshes of the listed filters into one skinned mesh, with a bone for each source. Merge
 * first walks the list to check sources, pick the material and count sizes, then walks it again to
 * fill the arrays and switch renderers off. Both walks use the same order, because a source's
 * place in the list is also its bone index and its bind pose index.
 */
#include "rigging/MeshMerger.h"

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

ENG_REGISTER(MeshMerger) {
    ENG_FIELD(meshFilters);
    ENG_FIELD(material);
}

void MeshMerger::Start() {
    if (!meshFilters.empty()) Merge();
}

void MeshMerger::Merge() {
    // The gathered filters stay in the field, so a later Merge, the one in Start included, works
    // on the same list instead of searching again.
    if (meshFilters.empty())
        for (eng::MeshFilter* f : gameObject()->GetComponentsInChildren<eng::MeshFilter>()) meshFilters.emplace_back(f);

    auto fail = [this](size_t k, const std::string& what) {
        throw std::invalid_argument("MeshMerger on " + gameObject()->name() + ": meshFilters[" + std::to_string(k) + "] " + what);
    };

    // First pass: check every source and size the arrays once.
    size_t vertexCount = 0, indexCount = 0;
    bool anyNormals = false, anyUv = false;
    std::shared_ptr<eng::Material> chosen = material;
    for (size_t k = 0; k < meshFilters.size(); ++k) {
        eng::MeshFilter* f = meshFilters[k].get();
        if (!f || !f->gameObject()) fail(k, "is destroyed or empty");
        const eng::Mesh* m = f->sharedMesh.get();
        if (!m) fail(k, "on " + f->gameObject()->name() + " has no mesh");
        // The search goes on while chosen is null: a first renderer without a material passes the
        // choice to the next source. Once one is found, later sources need no renderer.
        if (!chosen) {
            auto* r = f->gameObject()->GetComponent<eng::Renderer>();
            if (!r) fail(k, "on " + f->gameObject()->name() + " has no renderer to take the material from");
            chosen = r->sharedMaterial();
        }
        vertexCount += m->vertexCount();
        indexCount += m->triangles().size();
        // One source with normals is enough to make the array full length for all; if none has
        // them it stays empty. The same goes for uv.
        anyNormals = anyNormals || !m->normals().empty();
        anyUv = anyUv || !m->uv().empty();
    }

    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<eng::BoneWeight> weights;
    std::vector<uint32_t> triangles;
    std::vector<eng::Ref<eng::Transform>> bones;
    // An identity bind pose fits because vertices are copied in their source's own space, and the
    // bone is that source's transform.
    std::vector<glm::mat4> bindposes(meshFilters.size(), glm::mat4(1.0f));
    vertices.reserve(vertexCount);
    weights.reserve(vertexCount);
    triangles.reserve(indexCount);
    bones.reserve(meshFilters.size());
    if (anyNormals) normals.reserve(vertexCount);
    if (anyUv) uv.reserve(vertexCount);

    // Second pass, in list order: source k is bone k.
    for (size_t k = 0; k < meshFilters.size(); ++k) {
        eng::MeshFilter* f = meshFilters[k].get();
        const eng::Mesh& m = *f->sharedMesh;
        // Taken before this source's vertices are appended. With sources of 4 and 3 vertices, the
        // second gets offset 4, so its index 2 becomes 6.
        const auto offset = static_cast<uint32_t>(vertices.size());
        for (uint32_t i : m.triangles()) triangles.push_back(i + offset);
        bones.emplace_back(f->transform());
        eng::BoneWeight w;
        w.boneIndex0 = static_cast<int>(k);
        w.weight0 = 1.0f;
        vertices.insert(vertices.end(), m.vertices().begin(), m.vertices().end());
        weights.insert(weights.end(), m.vertexCount(), w);
        if (anyNormals) {
            if (m.normals().empty())
                normals.insert(normals.end(), m.vertexCount(), glm::vec3(0.0f));
            else
                normals.insert(normals.end(), m.normals().begin(), m.normals().end());
        }
        if (anyUv) {
            if (m.uv().empty())
                uv.insert(uv.end(), m.vertexCount(), glm::vec2(0.0f));
            else
                uv.insert(uv.end(), m.uv().begin(), m.uv().end());
        }
        // The filter keeps its mesh, so the source can be read again by a repeated merge.
        if (auto* r = f->gameObject()->GetComponent<eng::MeshRenderer>()) r->setEnabled(false);
    }

    auto merged = std::make_shared<eng::Mesh>(gameObject()->name());
    merged->setVertices(std::move(vertices));
    merged->setNormals(std::move(normals));
    merged->setBoneWeights(std::move(weights));
    merged->setUv(std::move(uv));
    merged->setTriangles(std::move(triangles));
    merged->setBindposes(std::move(bindposes));
    merged->recalculateBounds();

    material = chosen;
    auto* skinned = gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
    // An existing skinned renderer is reused, so merging again replaces its mesh and bones rather
    // than adding a second one.
    if (!skinned) skinned = gameObject()->AddComponent<eng::SkinnedMeshRenderer>();
    skinned->sharedMesh = std::move(merged);
    skinned->bones = std::move(bones);
    skinned->setSharedMaterial(material);
}
