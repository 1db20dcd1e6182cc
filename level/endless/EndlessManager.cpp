#include "level/endless/EndlessManager.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/UILabel.h"
#include "level/Attribute.h"
#include "level/GameController.h"
#include "level/PlatForm.h"
#include "level/StaticScenery.h"
#include "level/audio/AudioManager.h"
#include "level/effects/FollowBackground.h"
#include "level/endless/Flag.h"
#include "level/markers/CPManager.h"
#include "level/runner/ThirdPersonController.h"
#include "profile/constant/MyEnvironment.h"

ENG_REGISTER(EndlessManager) {
    ENG_FIELD(start);
    ENG_FIELD(meter);
    ENG_FIELD(flag);
}

namespace {

constexpr const char* kEndlessManagerTag = "EndlessManager";
constexpr int kSortFrame = 15;  // camera points are sorted this many frames after a segment is made

void SetLabel(eng::ui::UILabel* l, const std::string& text) {
    if (l) l->text = text;
}

}  // namespace

void EndlessManager::MergeScenery(eng::GameObject* piece) {
    if (!piece) return;
    auto* far = piece->GetComponentInChildren<FollowBackground>();
    StaticScenery::Merge({piece}, far ? far->transform() : nullptr);
}

std::string EndlessManager::BodyPath(int index) {
    return "Scenes/" + std::to_string(index / 10 + 1) + "/lv_" + std::to_string(index % 10 + 1);
}

int EndlessManager::Metres(float x, float sx) {
    return static_cast<int>(std::fabs(std::floor(x - sx)));
}

void EndlessManager::Start() {
    if (eng::GameObject* g = eng::GameObject::Find("GameController")) game = g->GetComponent<GameController>();
    if (!game) {
        eng::Log::error(kEndlessManagerTag, "no level controller on \"GameController\"; no course is built");
        return;
    }
    game->replay_switch = false;
    environment = &Corvel::Constant::MyEnvironment::GetInstance();
    Load();
    restart();
    // The start area's ground and scenery: the background strip begins a piece further on.
    // The course's rimmed ground (the start area, the start piece and the segments) is
    // not merged: its rims close frame by frame against the pieces beside it, which a
    // merged group does not see. The backgrounds are.
    const struct {
        const char* path;
        bool merged;
    } start[] = {{"Scenes/1/Start_Terrain", false}, {"Scenes/1/Background", true}};
    for (const auto& [path, merged] : start) {
        auto t = eng::Resources::Load<eng::Template>(path);
        if (!t) {
            eng::Log::error(kEndlessManagerTag, std::string("no template at \"") + path + "\"");
            continue;
        }
        eng::GameObject* made = eng::Instantiate(*t);
        if (merged) MergeScenery(made);
    }
}

// Every template once. A missing one is named; the course then uses the bodies it has.
void EndlessManager::Load() {
    std::string missing;
    num = 0;
    for (int i = 0; i < kBodies; ++i) {
        list[static_cast<size_t>(i)] = eng::Resources::Load<eng::Template>(BodyPath(i));
        if (list[static_cast<size_t>(i)])
            ++num;
        else
            missing += " \"" + BodyPath(i) + "\"";
    }
    for (int i = 0; i < kBackgrounds; ++i) {
        const std::string path = "Scenes/" + std::to_string(i + 1) + "/Background";
        background[static_cast<size_t>(i)] = eng::Resources::Load<eng::Template>(path);
        if (background[static_cast<size_t>(i)])
            ++num;
        else
            missing += " \"" + path + "\"";
    }
    if (!missing.empty()) eng::Log::error(kEndlessManagerTag, "no template at" + missing);
}

void EndlessManager::restart() {
    m = 0;
    b_num = 1;
    me = 0;
    d = 0;
    biaoji = 0;
    SetLabel(meter.get(), "0");
    for (auto* g : {&aa, &bb, &cc, &lv}) {
        if (*g) eng::Destroy(g->get());
        *g = nullptr;
    }
    lv = new eng::GameObject("lv");
    p = nullptr;
    x = 0;
    if (GameController* g = game.get()) {
        if (auto* a = g->Start_Platform ? g->Start_Platform->gameObject()->GetComponent<Attribute>() : nullptr)
            x = a->Length;
        else
            eng::Log::error(kEndlessManagerTag,
                            "the controller's start platform has no Attribute; the course starts at 0");
        g->resets.clear();
        g->last_r.clear();
    }
    p = next();
    auto* first = p ? p->GetComponent<Attribute>() : nullptr;
    if (start && first) start->next = first->start;
    bb = nextBackground();
    cc = nextBackground();
}

int EndlessManager::PickIndex() {
    if (d == kBodies) {
        d = 0;
        biaoji = 0;
    }
    const int pick = eng::Random::global().range(0, 9 - d / 4);
    ++d;
    if (!p) return 0;
    // The (pick + 1)-th unused body from the block's first. A full cycle never
    // walks out of the block; the walk wraps and is bounded all the same.
    int skip = pick;
    for (int step = 0, i = scene * 10; step < kBodies; ++step, i = (i + 1) % kBodies) {
        if (biaoji & (uint64_t{1} << i)) continue;
        if (skip-- == 0) {
            biaoji |= uint64_t{1} << i;
            return i;
        }
    }
    return scene * 10;
}

eng::GameObject* EndlessManager::next() {
    int index = PickIndex();
    n = index;
    scene = (scene + 1) % 4;
    if (GameController* g = game.get(); g && g->cp) g->cp->Clear();

    std::shared_ptr<eng::Template> body = list[static_cast<size_t>(index)];
    if (!body) {
        // A body the content lacks: the first one it has stands in.
        for (const auto& t : list)
            if (t) {
                body = t;
                break;
            }
        if (!body) {
            eng::Log::error(kEndlessManagerTag, "no level body to make a segment of");
            return nullptr;
        }
    }
    eng::GameObject* made = eng::Instantiate(*body, lv ? lv->transform() : nullptr);
    made->setName(std::to_string(index));
    made->transform()->setPosition({-x, 0, 0});
    if (auto* a = made->GetComponent<Attribute>())
        x += a->Length;
    else
        eng::Log::error(kEndlessManagerTag, "the level body \"" + BodyPath(index) + "\" has no Attribute");
    count = 0;

    auto* previous = p ? p->GetComponent<Attribute>() : nullptr;
    auto* current = made->GetComponent<Attribute>();
    if (previous && previous->end && current) previous->end->next = current->start;
    p = made;
    return made;
}

eng::GameObject* EndlessManager::nextBackground() {
    m = (m + 1) % kBackgrounds;
    const auto& t = background[static_cast<size_t>(m)];
    eng::GameObject* made = nullptr;
    if (t)
        made =
            eng::Instantiate(*t, eng::Vector3{b_x * static_cast<float>(b_num), 0, 0}, glm::identity<eng::Quaternion>());
    MergeScenery(made);
    ++b_num;
    return made;
}

void EndlessManager::Update() {
    GameController* g = game.get();
    if (!g || !g->playerController) return;
    const float runnerX = g->playerController->transform()->position().x;
    if (g->Start_Position) {
        const int metres = Metres(runnerX, g->Start_Position->position().x);
        if (metres > me) {
            me = metres;
            SetLabel(meter.get(), std::to_string(metres) + "m");
        }
    }
    if (count < kSortFrame) {
        if (++count == kSortFrame && g->cp) g->cp->sort();
    }
    // The background's slot moves on even when a piece is missing, so the
    // rollover follows the slot's x rather than the piece.
    const float ccX = cc ? cc->transform()->position().x : b_x * static_cast<float>(b_num - 1);
    if (runnerX <= ccX) {
        if (aa) eng::Destroy(aa.get());
        aa = bb;
        bb = cc;
        cc = nextBackground();
    }
}

void EndlessManager::over() {
    if (!environment) environment = &Corvel::Constant::MyEnvironment::GetInstance();
    AudioManager* audio = AudioManager::Instance();
    if (me > environment->Endless_Meter()) {
        environment->setEndless_Meter(me);
        win = true;
        if (audio) audio->Win();
    } else {
        win = false;
        if (audio) audio->Fail();
    }
}
