#pragma once
// The play-time and day-streak clock, held by a scene. When created it works out the
// calendar facts of this visit (day streak, days away, days since the first launch);
// every frame it adds this visit's play time to the achievement counters and feeds
// the time since the last energy refill to the profile. It stops for the rest of the
// scene once the device clock is found behind the profile's refill time.
#include "engine/Component.h"
#include "engine/WallClock.h"

class FileUtils;

namespace Corvel::Constant {
class MyEnvironment;
class MyAchievement;
}  // namespace Corvel::Constant

class PowerTimer : public eng::Component {
    ENG_OBJECT(PowerTimer, eng::Component)

    Corvel::Constant::MyEnvironment* environment = nullptr;
    Corvel::Constant::MyAchievement* achievement = nullptr;
    FileUtils* data = nullptr;
    eng::DateTime awake_time;
    float totol_time = 0;  // the achievements' total play time at creation, seconds

    void Awake() override;
    void Update() override;

private:
    void countDays(const eng::DateTime& now);
    void countGameDays(const eng::DateTime& now);
};
