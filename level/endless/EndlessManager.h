#pragma once
// Endless mode's course. The level bodies of the four scenes are strung one after
// another at random, each at most once in a cycle of 40 segments, over background
// pieces laid every 168 units. A new segment is made when the runner reaches the
// EndlessPoint of the current one; at most three segments and three backgrounds
// are alive. The distance run shows in whole metres; over() keeps a new record.
//
// Choice of a segment (next()): within a cycle the scene blocks take turns (1, 2,
// 3, 4, 1, ...), and at its k-th turn a block picks at random among the bodies it
// has not used yet, from a range that shrinks every four segments. The first
// segment of a run is always scene 1, level 1, and does not count as used.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

class GameController;
class PlatForm;
class Flag;
namespace Corvel::Constant {
class MyEnvironment;
}
namespace eng::ui {
class UILabel;
}

class EndlessManager : public eng::Component {
    ENG_OBJECT(EndlessManager, eng::Component)

    static constexpr int kBodies = 40;      // four scenes of ten levels
    static constexpr int kBackgrounds = 4;  // one per scene

    eng::Ref<GameController> game;
    Corvel::Constant::MyEnvironment* environment = nullptr;
    // Level bodies at (scene - 1) × 10 + (level - 1); slots past 40 stay empty.
    std::vector<std::shared_ptr<eng::Template>> list = std::vector<std::shared_ptr<eng::Template>>(100);
    std::vector<std::shared_ptr<eng::Template>> background = std::vector<std::shared_ptr<eng::Template>>(12);
    eng::Ref<eng::GameObject> p;           // the last segment made
    float x = 0;                           // where the next segment begins, units along -x
    int count = 50;                        // frames since the last segment was made
    eng::Ref<PlatForm> start;              // the last platform of the start area (scene setting)
    int n = 9;                             // list index of the last segment's body
    eng::Ref<eng::GameObject> aa, bb, cc;  // live background pieces, oldest first
    int m = 0;                             // the last background template used
    eng::Ref<eng::ui::UILabel> meter;      // the distance label (scene setting)
    float b_x = -168;                      // background spacing, units
    int b_num = 1;                         // the next background slot
    int num = 0;                           // templates loaded
    eng::Ref<eng::GameObject> lv;          // holds the segments
    int scene = 0;                         // scene block of the next pick, 0 to 3
    int me = 0;                            // best distance of this run, metres
    int d = 0;                             // segments made in this cycle
    uint64_t biaoji = 0;                   // bit i: body i used in this cycle
    eng::Ref<Flag> flag;                   // record flag (scene setting)
    bool win = false;                      // the ended run set a new record

    void Start() override;
    void Update() override;

    void restart();
    eng::GameObject* next();
    eng::GameObject* nextBackground();
    void over();

    // The whole metres between the runner at x and the start point at sx,
    // |floor(x - sx)|: behind the start (x > sx) counts too, rounded down, so 2.5
    // behind reads 2 and 0.5 ahead reads 1.
    static int Metres(float x, float sx);

    static std::string BodyPath(int index);
    // Hands a made piece's still scenery to the renderer's static batches.
    static void MergeScenery(eng::GameObject* piece);

private:
    int PickIndex();
    void Load();
};
