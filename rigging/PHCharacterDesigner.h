#pragma once
// Builds a skinned character from interchangeable parts: a copy of the root
// template (which carries the skeleton, a skinned mesh renderer with its bones and
// material, and an animation) gets one mesh merged from the chosen parts, with
// their bone weights, the template's bones, bind poses made against this
// designer's object, and the parts' materials; it is turned by -90 degrees about
// its own x axis (parts are modelled z up, facing -y) and its animation starts.
//
// A configuration holds one entry per part list, in the order of `elements`:
// the index of the chosen part. The part lists and `root` are set in the editor.
//
// Every build is checked before anything is made: more entries than lists, an
// entry outside its list, a part without a mesh or with bone weights that do not
// match its vertices or the template's bones, or a missing root throws
// std::out_of_range / std::invalid_argument naming the designer, the list and the
// entry, and the scene is left as it was.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/BoneWeight.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

class PHCharacterDesigner : public eng::Component {
    ENG_OBJECT(PHCharacterDesigner, eng::Component)

    using PartList = std::vector<eng::Ref<eng::SkinnedMeshRenderer>>;

    PartList skins;  // list 0: bodies
    PartList hairs;
    PartList eyebrows;
    PartList eyes;
    PartList mouths;
    PartList clothes;
    PartList pants;
    std::vector<PartList> elements;  // the seven lists above, in order; made at the first frame
    PartList skinheads;              // heads without a body: list 0 of the portrait
    std::vector<int> config;         // the current configuration
    eng::Ref<eng::GameObject> root;  // copied for every character
    bool near = false;               // the full build takes nearMatList for its materials
    std::vector<std::shared_ptr<eng::Material>> nearMatList;
    std::vector<std::shared_ptr<eng::Material>> materialList;  // collected by the last build
    std::vector<eng::BoneWeight> boneWeightsList;              // collected by the last build

    static constexpr int kElementCount = 7;

    // Builds the all-zero configuration.
    void Start() override;

    // The stored configuration itself, not a copy.
    std::vector<int>& GetCurrentConfig() { return config; }
    eng::GameObject* Generate();
    eng::GameObject* GenerateWithRandomConfig();
    // A random entry per list (0 up to the list's length), stored as `config`.
    std::vector<int> GenerateConfig();
    // The length of list index, 0 for an index outside 0..6.
    int GetElementLength(int index);

    eng::GameObject* GenerateWithConfig(const std::vector<int>& config);
    eng::GameObject* GenerateWithConfig(eng::GameObject* go, const std::vector<int>& config);
    // Head only, for a picture: list 0 comes from skinheads, clothes and pants are
    // left out, the collected materials are always used and no animation plays.
    eng::GameObject* GenerateProtraitWithConfig(const std::vector<int>& config);
    eng::GameObject* GenerateProtraitWithConfig(eng::GameObject* go, const std::vector<int>& config);

private:
    void BuildElements();
    const PartList& ListOf(size_t i, bool portrait) const;
    // Throws for a configuration this designer cannot build on `boneCount` bones.
    void Check(const std::vector<int>& config, bool portrait, size_t boneCount) const;
    eng::GameObject* CopyAndBuild(const std::vector<int>& config, bool portrait);
    eng::GameObject* Build(eng::GameObject* go, const std::vector<int>& config, bool portrait);
};
