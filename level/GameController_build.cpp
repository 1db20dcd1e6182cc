// The level build: what the scene does not hold yet is made from templates, the
// platforms of the start, body and end pieces are chained, and the runner is
// dressed and put on the start point.
#include <map>
#include <tuple>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "level/Attribute.h"
#include "level/GameController.h"
#include "level/PlatForm.h"
#include "level/StaticScenery.h"
#include "level/effects/FollowBackground.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/constant/MyEnvironment.h"
#include "profile/info/Character.h"

namespace {

constexpr const char* kGameControllerBuildTag = "GameController";

// Searches depth first, the root included, and the first match in child order wins. A null root
// gives null.
eng::Transform* FindNamed(eng::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->name() == name) return root;
    for (eng::Transform* child : root->children())
        if (eng::Transform* t = FindNamed(child, name)) return t;
    return nullptr;
}

// The objects one build has made, destroyed again when the build fails.
class BuildRecord {
public:
    // The object is recorded at once, so a failure at any later step can still destroy it.
    eng::GameObject* Make(const eng::Template& t, const std::string& path) {
        eng::GameObject* g = eng::Instantiate(t);
        made_.emplace_back(g);
        paths_[g] = path;
        return g;
    }
    // An object this build did not make came with the scene and has no template path to report.
    const std::string& PathOf(const eng::GameObject* g) const {
        static const std::string scene = "(scene)";
        auto it = paths_.find(g);
        return it == paths_.end() ? scene : it->second;
    }
    void Undo() {
        // The references are tested because an object may already be gone by the time the build
        // fails.
        for (auto& g : made_)
            if (g) eng::Destroy(g.get());
        made_.clear();
    }

private:
    std::vector<eng::Ref<eng::GameObject>> made_;
    std::map<const eng::GameObject*, std::string> paths_;
};

}  // namespace

// The steps depend on each other: the start point is searched in the start platform, and the body
// needs the start piece's length and both outer platforms to be placed and chained. Dressing the
// runner comes after the last step that can fail, so a failed build never changes its speed or
// look.
bool GameController::InitLevel(const std::string& levelPath, const std::string& runnerPath) {
    // Keeps the folder with its slash: "Scenes/2/lv_3" gives "Scenes/2/", to which "Background",
    // "Start_Terrain", "S" or "E" is added.
    const std::string prefix = levelPath.substr(0, levelPath.rfind('/') + 1);
    // Decided once up front, because the members tested here are filled in during the build. In
    // endless mode the runner is the one piece that can still come from a template.
    const bool makeBackground = !Background && !isEndless && !low;
    const bool makeStart = !isEndless && !Start_Platform;
    const bool makeEnd = !isEndless && !End_Platform;
    const bool makePlayer = !player;
    const bool makeLevel = !Level && !isEndless;

    // Every template first: a missing one stops the build before anything is made.
    std::map<std::string, std::shared_ptr<eng::Template>> templates;
    std::vector<std::string> needed;
    if (makeBackground) needed.insert(needed.end(), {prefix + "Background", prefix + "Start_Terrain"});
    if (makeStart) needed.push_back(prefix + "S");
    if (makeEnd) needed.push_back(prefix + "E");
    if (makePlayer) needed.push_back(runnerPath);
    if (makeLevel) needed.push_back(levelPath);
    std::string missing;
    for (const std::string& path : needed) {
        templates[path] = eng::Resources::Load<eng::Template>(path);
        if (!templates[path]) missing += (missing.empty() ? "\"" : ", \"") + path + "\"";
    }
    if (!missing.empty()) {
        eng::Log::error(kGameControllerBuildTag, "level build: no template at " + missing + "; nothing was built");
        return false;
    }

    BuildRecord made;
    // Undo destroys the new objects, and this copy puts the scene's own references back.
    // playerController is not part of it and is cleared by fail instead.
    const auto before = std::make_tuple(Background, Start_Platform, Start_Position, End_Platform, player, Level);
    auto fail = [&](const std::string& why) {
        eng::Log::error(kGameControllerBuildTag, "level build: " + why + "; nothing was built");
        made.Undo();
        std::tie(Background, Start_Platform, Start_Position, End_Platform, player, Level) = before;
        playerController = nullptr;
        return false;
    };

    eng::GameObject* terrain = nullptr;
    if (makeBackground) {
        Background = made.Make(*templates[prefix + "Background"], prefix + "Background");
        terrain = made.Make(*templates[prefix + "Start_Terrain"], prefix + "Start_Terrain");
    }
    if (makeStart) {
        Start_Platform = made.Make(*templates[prefix + "S"], prefix + "S")->transform();
        // Dropping a point set by the scene forces the search below to take the one that belongs
        // to the new platform.
        Start_Position = nullptr;
    }
    if (!isEndless && !Start_Position) {
        // An object named "start" inside the platform wins; the search through the whole scene is
        // the fallback.
        eng::Transform* s = FindNamed(Start_Platform.get(), "start");
        if (!s) {
            if (eng::GameObject* g = eng::GameObject::Find("start")) s = g->transform();
        }
        if (!s)
            return fail("the start platform \"" + made.PathOf(Start_Platform->gameObject()) +
                        "\" has no object named \"start\"");
        Start_Position = s;
    }
    if (makeEnd) End_Platform = made.Make(*templates[prefix + "E"], prefix + "E")->transform();

    if (makePlayer) player = made.Make(*templates[runnerPath], runnerPath);
    // The component may sit on a child of the runner's root object.
    playerController = player->GetComponentInChildren<ThirdPersonController>();
    if (!playerController) return fail("the runner \"" + made.PathOf(player.get()) + "\" has no ThirdPersonController");

    // A body the scene already holds is taken as placed and chained; this block moves and links
    // just a newly made one.
    if (makeLevel) {
        auto* startAttr = Start_Platform->gameObject()->GetComponent<Attribute>();
        if (!startAttr)
            return fail("the start platform \"" + made.PathOf(Start_Platform->gameObject()) + "\" has no Attribute");
        Level = made.Make(*templates[levelPath], levelPath);
        auto* body = Level->GetComponent<Attribute>();
        if (!body || !body->start || !body->end)
            return fail("the level body \"" + levelPath + "\" has no Attribute with its start and end platforms");
        auto* first = Start_Platform->gameObject()->GetComponentInChildren<PlatForm>();
        auto* last = End_Platform ? End_Platform->gameObject()->GetComponentInChildren<PlatForm>() : nullptr;
        if (!first || !last) return fail("the start or end platform of \"" + prefix + "\" has no PlatForm");
        // With a start length of 20 and a body length of 100, the body goes to x = -20 and the end
        // platform, below, to -20 - 100 = -120.
        Level->transform()->setPosition({-startAttr->Length, 0, 0});
        // Joins start to body and body to end. The links between the body's inner platforms are
        // not touched here.
        first->next = body->start;
        body->end->next = last;
        End_Platform->setPosition(Level->transform()->position() + eng::Vector3{-body->Length, 0, 0});
        // Parented before Init runs, so the end platform's snapshots are collected together with
        // the body's.
        End_Platform->SetParent(Level->transform());
    }
    if (Level) Init(Level->transform());

    // Dress the runner.
    ThirdPersonController& runner = *playerController;
    // Base values from the character record. Boosters later add to the speed and jump and take the
    // same amounts off again.
    life = c->life;
    runner.runSpeed = c->speed;
    runner.jumpHeight = c->jump;
    const std::string clothes =
        "Character/Cloth/" + std::to_string(environment->Character()) + "/" + std::to_string(environment->Cloth());
    auto* skin = player->GetComponentInChildren<eng::SkinnedMeshRenderer>();
    if (auto cloth = eng::Resources::Load<eng::Material>(clothes)) {
        // A private copy, because the dope booster recolours m; tinting the loaded material itself
        // could show wherever else it is used.
        m = std::make_shared<eng::Material>(*cloth);
        if (skin) skin->setMaterial(m);
    } else {
        // The runner keeps its own look; the boosters tint a copy of it.
        eng::Log::error(kGameControllerBuildTag, "no clothes material at \"" + clothes + "\"");
        auto own = skin ? skin->sharedMaterial() : nullptr;
        // With no skin or no material on it a blank one is made, so m is set after every
        // successful build.
        m = own ? std::make_shared<eng::Material>(*own) : std::make_shared<eng::Material>();
        if (skin) skin->setMaterial(m);
    }

    runner.startPosition = Start_Position;
    // Endless mode looks up no start point, so it may be null here and the runner is then not
    // moved before restart.
    if (Start_Position) runner.transform()->setPosition(Start_Position->position());
    runner.restart();
    // The scene may name the follower; else it is the one the background carries
    // (the far ranges, which keep their place on screen as the runner runs).
    if (!follow_background && Background) follow_background = Background->GetComponentInChildren<FollowBackground>();
    if (follow_background) follow_background->tt = runner.transform();
    // Endless mode leaves its rimmed ground to draw piece by piece (EndlessManager).
    std::vector<eng::GameObject*> still{Background.get()};
    // terrain is null when this build made no background, so the list may hold null entries.
    // Merging waits until the pieces stand in their final places.
    if (!isEndless)
        still.insert(still.end(), {terrain, Start_Platform ? Start_Platform->gameObject() : nullptr, Level.get()});
    StaticScenery::Merge(still, follow_background ? follow_background->transform() : nullptr);
    return true;
}
