/*
 * Packs the main textures of the listed objects into one square atlas, moves each mesh's texture
 * coordinates into its texture's cell and gives the renderers one shared material. Objects marked
 * static are then baked into a single mesh on this object, if there are at least two. The entries
 * and the atlas size are checked before anything is changed, so a bad list throws with the objects
 * as they were. Packing and coordinates must use the same number of cells per side, which comes
 * from GetTextureSize.
 */
#include "rigging/CombineMeshesAndTextures.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/Resources.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "rigging/MeshBaking.h"

ENG_REGISTER(CombineMeshesAndTextures) {
    ENG_FIELD(objectsToCombine);
    ENG_FIELD(useMipMaps);
    ENG_FIELD(textureFormat);
}

namespace {

constexpr int kLargestTexture = 16384;

std::shared_ptr<eng::Texture2D> MainTextureOf(const eng::GameObject* g) {
    const auto* r = g ? g->GetComponent<eng::Renderer>() : nullptr;
    const auto m = r ? r->sharedMaterial() : nullptr;
    return m ? m->mainTexture() : nullptr;
}

}  // namespace

void CombineMeshesAndTextures::Start() { Combine(); }

// Returns the cells per side of a square grid with room for each distinct main texture: 1 texture
// gives 1, 2 to 4 give 2, 5 to 16 give 4, 17 to 64 give 8, and beyond that 16 is doubled until its
// square suffices, so 300 give 32. Objects without a texture together count as one more.
int CombineMeshesAndTextures::GetTextureSize(const std::vector<eng::Ref<eng::GameObject>>& objects) {
    std::vector<const eng::Texture2D*> distinct;
    for (const auto& o : objects) {
        const auto t = MainTextureOf(o.get());
        if (std::find(distinct.begin(), distinct.end(), t.get()) == distinct.end()) distinct.push_back(t.get());
    }
    const size_t d = distinct.size();
    if (d == 1) return 1;
    if (d < 5) return 2;
    if (d <= 16) return 4;
    if (d <= 64) return 8;
    int n = 16;
    while (static_cast<size_t>(n) * static_cast<size_t>(n) < d) n *= 2;
    return n;
}

void CombineMeshesAndTextures::Combine() {
    if (objectsToCombine.size() < 2) return;

    const std::string who = "CombineMeshesAndTextures on " + gameObject()->name() + ": ";
    struct Source {
        eng::GameObject* object;
        eng::MeshFilter* filter;
        eng::Renderer* renderer;
        std::shared_ptr<eng::Texture2D> texture;
    };
    std::vector<Source> sources;
    int side = 0;
    for (size_t k = 0; k < objectsToCombine.size(); ++k) {
        eng::GameObject* g = objectsToCombine[k].get();
        const std::string entry = "objectsToCombine[" + std::to_string(k) + "]";
        if (!g) throw std::invalid_argument(who + entry + " is missing");
        auto* f = g->GetComponent<eng::MeshFilter>();
        if (!f || !f->sharedMesh) throw std::invalid_argument(who + entry + " (" + g->name() + ") has no mesh");
        auto* r = g->GetComponent<eng::Renderer>();
        if (!r || !r->sharedMaterial()) throw std::invalid_argument(who + entry + " (" + g->name() + ") has no renderer with a material");
        auto t = r->sharedMaterial()->mainTexture();
        if (!t) throw std::invalid_argument(who + entry + " (" + g->name() + ") has no main texture");
        // The first texture's width sets the cell size, and the others must match it both ways
        // because the cells are equal squares.
        if (k == 0) side = t->width();
        if (t->width() != side || t->height() != side)
            throw std::invalid_argument(who + entry + " (" + g->name() + ") has a " + std::to_string(t->width()) + "x" +
                                        std::to_string(t->height()) + " texture; the first object's is " + std::to_string(side) +
                                        "x" + std::to_string(side));
        sources.push_back({g, f, r, std::move(t)});
    }
    const int n = GetTextureSize(objectsToCombine);
    // Multiplied as long long so the test itself cannot overflow. With 4096-pixel textures, 4
    // cells per side give 16384 and pass, while 8 give 32768 and throw.
    if (static_cast<long long>(side) * n > kLargestTexture)
        throw std::invalid_argument(who + std::to_string(n) + "x" + std::to_string(n) + " cells of " + std::to_string(side) +
                                    " pixels exceed the largest texture (" + std::to_string(kLargestTexture) + ")");

    auto atlas = std::make_shared<eng::Texture2D>(side * n, side * n, textureFormat, useMipMaps);
    atlas->setName(gameObject()->name() + " atlas");
    std::map<const eng::Texture2D*, glm::ivec2> cells;
    for (const Source& s : sources) {
        // Objects with the same texture share its cell, so the cells used match the distinct count
        // behind n and fit the grid.
        if (cells.count(s.texture.get())) continue;
        const int c = static_cast<int>(cells.size());
        // Cells fill row by row in order of first appearance: with n = 2, the third texture (c =
        // 2) goes to (0, 1).
        const glm::ivec2 cell{c % n, c / n};
        atlas->setPixels(cell.x * side, cell.y * side, side, side, s.texture->getPixels());
        cells[s.texture.get()] = cell;
    }
    atlas->apply();
    // A copy, so the first object's original material keeps its own texture.
    auto material = std::make_shared<eng::Material>(*sources.front().renderer->sharedMaterial());
    material->setName(sources.front().renderer->sharedMaterial()->name());
    material->setMainTexture(atlas);

    const float cellsPerSide = static_cast<float>(n);
    for (const Source& s : sources) {
        const glm::vec2 cell = glm::vec2(cells[s.texture.get()]);
        // The object's own mesh: one shared with others is not rewritten for them.
        eng::Mesh* mesh = s.filter->mesh();
        std::vector<glm::vec2> uv = mesh->uv();
        // Shrinks the coordinate to one cell, then shifts it: with n = 2 and cell (1, 0), (0.5,
        // 0.5) becomes (0.75, 0.25). Coordinates from 0 to 1 stay within their cell.
        for (auto& t : uv) t = t / cellsPerSide + cell / cellsPerSide;
        mesh->setUv(std::move(uv));
        s.renderer->setSharedMaterial(material);
    }

    std::vector<const Source*> statics;
    for (const Source& s : sources)
        if (s.object->isStatic()) statics.push_back(&s);
    // Comes after the coordinates are rewritten, so the baked mesh already points into the atlas.
    // A lone static object keeps drawing itself.
    if (statics.size() >= 2) {
        const eng::Matrix4 fromWorld = transform()->worldToLocalMatrix();
        std::vector<eng::CombineInstance> entries;
        for (const Source* s : statics)
            MeshBaking::Append(entries, s->filter->sharedMesh, fromWorld * s->object->transform()->localToWorldMatrix());
        auto* filter = gameObject()->GetComponent<eng::MeshFilter>();
        if (!filter) filter = gameObject()->AddComponent<eng::MeshFilter>();
        auto* renderer = gameObject()->GetComponent<eng::MeshRenderer>();
        if (!renderer) renderer = gameObject()->AddComponent<eng::MeshRenderer>();
        auto baked = std::make_shared<eng::Mesh>(gameObject()->name());
        baked->combineMeshes(entries, true, true);
        filter->setMesh(baked);
        renderer->sharedMaterials = {material};
        for (const Source* s : statics) {
            // The baked mesh now stands for these sources, so they are emptied and their renderers
            // disabled, or they would be drawn twice.
            s->filter->setMesh(nullptr);
            s->renderer->sharedMaterials.clear();
            s->renderer->setEnabled(false);
        }
    }
    eng::Resources::UnloadUnusedAssets();
}
