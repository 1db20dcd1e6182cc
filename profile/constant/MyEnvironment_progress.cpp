// The chosen scene and level, stars, unlocks after a win and the tutorial flags.
#include "engine/Log.h"
#include "persistence/FileUtils.h"
#include "profile/analytics/ZendalLogger.h"
#include "profile/constant/MyAchievement.h"
#include "profile/constant/MyEnvironment.h"

namespace Corvel::Constant {
namespace {

constexpr const char* kMyEnvironmentProgressTag = "MyEnvironment";
constexpr int kScenes = 4;

}  // namespace

// Each event fires before its field is assigned, so a listener must use the argument it is given:
// reading scene inside onHandleAction still yields the old scene. Only the scene number is stored
// here; the level goes back to 1 in memory.
void MyEnvironment::setScene(int v) {
    onLevelChange.raise(1);
    lv = 1;
    eng::Log::info(kMyEnvironmentProgressTag, "ganniniang");
    onHandleAction.raise(v);
    eng::Log::info(kMyEnvironmentProgressTag, "ssssccc");
    scene = v;
    data->WriteFile("Scene_Num", v);
}

void MyEnvironment::setLv(int v) {
    onLevelChange.raise(v);
    lv = v;
}

// Moves the selection itself, without raising onLevelChange or storing anything. With lv at lv_num
// in scene 2 it selects level 1 of scene 3.
Info::Level* MyEnvironment::nextLv() {
    if (lv + 1 <= lv_num) {
        lv += 1;
        return getLevel(lv, scene);
    }
    if (scene < kScenes) {
        scene += 1;
        lv = 1;
        return getLevel(lv, scene);
    }
    // Past the last level of the last scene the selection stays where it is.
    return nullptr;
}

void MyEnvironment::setStar(int v) {
    star = v;
    data->WriteFile("star_num", v);
    auto& achievement = MyAchievement::GetInstance();
    // The thresholds add up: a total of 95 calls Complete for 15, 16 and 17, and does so again on
    // each later call.
    if (v >= 30) achievement.Complete(15);
    if (v >= 60) achievement.Complete(16);
    if (v >= 90) achievement.Complete(17);
    if (v >= 120) achievement.Complete(18);
}

void MyEnvironment::unlock() {
    if (lv < lv_num) {
        Info::Level* next = getLevel(lv + 1, scene);
        // Only a level still closed is opened, so replaying a won level does not report the same
        // unlock twice.
        if (next && next->have == 0) {
            ZendalLogger::Instance().Level_Unlock(game_days, nLevel() + 1);
            next->have = 1;
            next->save();
        }
    }
    unlockScene();
}

void MyEnvironment::unlockScene() {
    for (int s = 2; s <= kScenes; ++s) {
        Info::Scene* record = getScene(s);
        // Each scene is judged by itself, so one call can open several. A star total equal to the
        // threshold is enough.
        if (!record || star < record->star || record->have != 0) continue;
        record->have = 1;
        std::string firstKey = "level_" + std::to_string(s) + "_1";
        eng::Log::info(kMyEnvironmentProgressTag, firstKey);
        Info::Level* first = getLevel(firstKey);
        if (first) first->have = 1;
        record->save();
        if (first) first->save();
        // Raised after both records are saved, so listeners find the scene and its first level
        // already open.
        onSceneUnlock.raise(s);
    }
}

void MyEnvironment::setLevel_record(int v) {
    // The record only rises; an equal or lower value writes nothing.
    if (level_record >= v) return;
    level_record = v;
    data->WriteFile("level_record", v);
}

void MyEnvironment::setEndless_Meter(int v) {
    endless_top_meter = v;
    data->WriteFile("endless_top_meter", v);
}

void MyEnvironment::NoviceguidanceFinish() {
    data->WriteFile("Novice", "yes");
    freshman = false;
    MyAchievement::GetInstance().Complete(1);
    ZendalLogger::Instance().Tutorial_Complete(-1);
}

void MyEnvironment::yindaojiesu() {
    data->WriteFile("yindao", 1);
    yindao = false;
}

void MyEnvironment::Yindaodaoju() {
    if (!yindaodaoju) return;
    data->WriteFile("yindaodaoju", 1);
    yindaodaoju = false;
}

}  // namespace Corvel::Constant
