/*
 * Builds a character by merging one chosen part from each list into a single skinned mesh on a
 * skeleton object. A configuration holds one index per list, in the order of elements. The entry
 * points work either on a copy of root or on the caller's object, and both routes run Check before
 * Build, which indexes lists and reads meshes without testing them again. The lists are copied
 * into elements on first use, so later edits to those fields show only after BuildElements runs
 * again; skinheads is read directly.
 */
#include "rigging/PHCharacterDesigner.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Random.h"
#include "engine/animation/Animation.h"
#include "rigging/MeshBaking.h"

ENG_REGISTER(PHCharacterDesigner) {
    ENG_FIELD(skins);
    ENG_FIELD(hairs);
    ENG_FIELD(eyebrows);
    ENG_FIELD(eyes);
    ENG_FIELD(mouths);
    ENG_FIELD(clothes);
    ENG_FIELD(pants);
    ENG_FIELD(skinheads);
    ENG_FIELD(root);
    ENG_FIELD(near);
    ENG_FIELD(nearMatList);
}

namespace {

// Same order as in BuildElements, since Check uses one index for both the list and its name.
constexpr const char* kListNames[PHCharacterDesigner::kElementCount] = {"skins", "hairs", "eyebrows", "eyes",
                                                                        "mouths", "clothes", "pants"};

// Clothes and pants. Check and Build both use this test, so a portrait configuration may hold any
// number in these two entries.
bool SkippedInPortrait(size_t i) { return i == 5 || i == 6; }

// The number of bones of the object's skinned mesh renderer (none without one);
// throws when one of them is gone.
size_t CheckedBoneCount(const std::string& who, const eng::GameObject* go) {
    auto* r = go->GetComponent<eng::SkinnedMeshRenderer>();
    if (!r) return 0;
    // Build dereferences each bone for its bind pose, so a gap has to be found before anything is
    // changed.
    for (size_t b = 0; b < r->bones.size(); ++b)
        if (!r->bones[b])
            throw std::invalid_argument(who + "bone " + std::to_string(b) + " of " + go->name() + " is missing");
    return r->bones.size();
}

}  // namespace

void PHCharacterDesigner::Start() {
    // All zeros picks the first part of each list; an empty list then makes Generate throw, as
    // index 0 is already outside it.
    config.assign(kElementCount, 0);
    BuildElements();
    Generate();
}

void PHCharacterDesigner::BuildElements() { elements = {skins, hairs, eyebrows, eyes, mouths, clothes, pants}; }

const PHCharacterDesigner::PartList& PHCharacterDesigner::ListOf(size_t i, bool portrait) const {
    // Only the skin entry changes its source for a portrait, so the same index must also be valid
    // in skinheads.
    if (portrait && i == 0) return skinheads;
    return elements[i];
}

eng::GameObject* PHCharacterDesigner::Generate() { return CopyAndBuild(config, false); }

eng::GameObject* PHCharacterDesigner::GenerateWithRandomConfig() { return CopyAndBuild(GenerateConfig(), false); }

std::vector<int> PHCharacterDesigner::GenerateConfig() {
    if (elements.size() != kElementCount) BuildElements();
    std::vector<int> c(kElementCount);
    for (size_t i = 0; i < c.size(); ++i) c[i] = eng::Random::global().range(0, static_cast<int>(elements[i].size()));
    // Keeping the draw in config lets a later Generate build the same choice again.
    config = c;
    return c;
}

int PHCharacterDesigner::GetElementLength(int index) {
    if (index < 0 || index >= kElementCount) return 0;
    if (elements.size() != kElementCount) BuildElements();
    return static_cast<int>(elements[static_cast<size_t>(index)].size());
}

eng::GameObject* PHCharacterDesigner::GenerateWithConfig(const std::vector<int>& c) { return CopyAndBuild(c, false); }

eng::GameObject* PHCharacterDesigner::GenerateWithConfig(eng::GameObject* go, const std::vector<int>& c) {
    if (!eng::IsAlive(go)) throw std::invalid_argument("PHCharacterDesigner on " + gameObject()->name() + ": no character object to build on");
    // No copy is made here: the caller's object is changed in place, and it remains the caller's
    // to destroy if Build throws.
    Check(c, false, CheckedBoneCount("PHCharacterDesigner on " + gameObject()->name() + ": ", go));
    return Build(go, c, false);
}

eng::GameObject* PHCharacterDesigner::GenerateProtraitWithConfig(const std::vector<int>& c) { return CopyAndBuild(c, true); }

eng::GameObject* PHCharacterDesigner::GenerateProtraitWithConfig(eng::GameObject* go, const std::vector<int>& c) {
    if (!eng::IsAlive(go)) throw std::invalid_argument("PHCharacterDesigner on " + gameObject()->name() + ": no character object to build on");
    Check(c, true, CheckedBoneCount("PHCharacterDesigner on " + gameObject()->name() + ": ", go));
    return Build(go, c, true);
}

void PHCharacterDesigner::Check(const std::vector<int>& c, bool portrait, size_t boneCount) const {
    // The lists are filled even from this const method, so the entry points also work before Start
    // has run.
    if (elements.size() != kElementCount) const_cast<PHCharacterDesigner*>(this)->BuildElements();
    const std::string who = "PHCharacterDesigner on " + gameObject()->name() + ": ";
    // A shorter configuration is accepted and builds only its leading parts: three entries give
    // skin, hair and eyebrows.
    if (c.size() > kElementCount)
        throw std::out_of_range(who + "the configuration has " + std::to_string(c.size()) + " entries, for " +
                                std::to_string(kElementCount) + " part lists");
    for (size_t i = 0; i < c.size(); ++i) {
        if (portrait && SkippedInPortrait(i)) continue;
        const PartList& list = ListOf(i, portrait);
        const std::string name = portrait && i == 0 ? "skinheads" : kListNames[i];
        if (c[i] < 0 || static_cast<size_t>(c[i]) >= list.size())
            throw std::out_of_range(who + "entry " + std::to_string(i) + " = " + std::to_string(c[i]) + " is outside " + name +
                                    " (" + std::to_string(list.size()) + " parts)");
        const std::string part = name + "[" + std::to_string(c[i]) + "]";
        const eng::SkinnedMeshRenderer* r = list[static_cast<size_t>(c[i])].get();
        if (!r || !r->gameObject()) throw std::invalid_argument(who + part + " is missing");
        const eng::Mesh* m = r->sharedMesh.get();
        if (!m) throw std::invalid_argument(who + part + " (" + r->gameObject()->name() + ") has no mesh");
        // Build joins the weights of all parts end to end, so one part with too few would shift
        // the weights of every part after it.
        if (m->boneWeights().size() != m->vertexCount())
            throw std::invalid_argument(who + part + " (" + r->gameObject()->name() + ") has " +
                                        std::to_string(m->boneWeights().size()) + " bone weights for " +
                                        std::to_string(m->vertexCount()) + " vertices");
        // Without bones there is no range to test against. Otherwise all four indices of a vertex
        // must fit, even those with zero weight: a skeleton of 20 bones accepts 0 to 19.
        if (boneCount == 0) continue;
        for (const eng::BoneWeight& w : m->boneWeights())
            for (int b : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3})
                if (b < 0 || static_cast<size_t>(b) >= boneCount)
                    throw std::invalid_argument(who + part + " (" + r->gameObject()->name() + ") uses bone " + std::to_string(b) +
                                                " of a skeleton of " + std::to_string(boneCount));
    }
}

eng::GameObject* PHCharacterDesigner::CopyAndBuild(const std::vector<int>& c, bool portrait) {
    const eng::GameObject* original = root.get();
    if (!original) throw std::invalid_argument("PHCharacterDesigner on " + gameObject()->name() + ": root is not set");
    // Checking the original first means a bad configuration throws before a copy exists.
    Check(c, portrait, CheckedBoneCount("PHCharacterDesigner on " + gameObject()->name() + ": ", original));
    eng::GameObject* go = eng::Instantiate(*original);
    try {
        return Build(go, c, portrait);
    } catch (...) {
        // The caller never receives this copy when Build fails, so it is removed here before the
        // error goes on.
        eng::DestroyImmediate(go);
        throw;
    }
}

eng::GameObject* PHCharacterDesigner::Build(eng::GameObject* go, const std::vector<int>& c, bool portrait) {
    if (elements.size() != kElementCount) BuildElements();
    auto* skinned = go->GetComponent<eng::SkinnedMeshRenderer>();
    if (!skinned) skinned = go->AddComponent<eng::SkinnedMeshRenderer>();

    materialList.clear();
    if (auto own = skinned->sharedMaterial()) materialList.push_back(own);
    boneWeightsList.clear();
    // The skeleton's own bones are kept; the weights of each part index into this list, not into
    // the bones of the part's renderer.
    std::vector<eng::Ref<eng::Transform>> bones = skinned->bones;

    // An entry per sub-mesh; the combine takes a part's vertices once, so the bone
    // weights appended once per part line up.
    std::vector<eng::CombineInstance> entries;
    for (size_t i = 0; i < c.size(); ++i) {
        if (portrait && SkippedInPortrait(i)) continue;
        const eng::SkinnedMeshRenderer* part = ListOf(i, portrait)[static_cast<size_t>(c[i])].get();
        const auto siblings = part->gameObject()->GetComponents<eng::SkinnedMeshRenderer>();
        // An object may carry several skinned renderers, so the part's position among them is used
        // to find its counterpart in the copy: the second one gives slot 1.
        const size_t slot = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), part) - siblings.begin());

        eng::GameObject* copy = eng::Instantiate(*part->gameObject());
        const auto copies = copy->GetComponents<eng::SkinnedMeshRenderer>();
        const eng::SkinnedMeshRenderer* r = slot < copies.size() ? copies[slot] : part;
        std::shared_ptr<eng::Mesh> mesh = r->sharedMesh;
        // The combine below does not apply this matrix to the vertices, but it still helps tell
        // which entries belong to one part.
        MeshBaking::Append(entries, mesh, copy->transform()->localToWorldMatrix());
        if (auto m = r->sharedMaterial()) {
            // Materials are compared by name, so of two different ones with the same name only the
            // first is kept.
            const bool known = std::any_of(materialList.begin(), materialList.end(),
                                           [&](const std::shared_ptr<eng::Material>& k) { return k && k->name() == m->name(); });
            if (!known) materialList.push_back(m);
        }
        boneWeightsList.insert(boneWeightsList.end(), mesh->boneWeights().begin(), mesh->boneWeights().end());
        // The entries share ownership of the mesh, so it outlives the copy.
        eng::Destroy(copy);
    }

    auto merged = std::make_shared<eng::Mesh>(go->name());
    // Vertices stay in the parts' own space; the bind poses below place them.
    merged->combineMeshes(entries, true, false);
    merged->setBoneWeights(boneWeightsList);
    skinned->bones = bones;
    // The near materials replace the gathered ones as a whole, and portraits do not use them.
    skinned->sharedMaterials = near && !portrait ? nearMatList : materialList;

    std::vector<glm::mat4> bindposes;
    bindposes.reserve(bones.size());
    const eng::Matrix4 designer = transform()->localToWorldMatrix();
    // Treats the vertices as lying in the designer's space. With no rotation, the designer at x =
    // 5 and a bone at x = 7, a vertex at x = 1 becomes -1 for the bone, which puts it at 6 in the
    // world.
    for (const auto& b : bones) bindposes.push_back(b->worldToLocalMatrix() * designer);
    merged->setBindposes(std::move(bindposes));
    skinned->sharedMesh = std::move(merged);

    // Comes after the bind poses, because turning the object earlier would move any bones below it
    // and change their matrices.
    go->transform()->Rotate(eng::Vector3{-90, 0, 0}, eng::Space::Self);
    if (!portrait)
        if (auto* animation = go->GetComponent<eng::Animation>()) animation->Play();
    return go;
}
