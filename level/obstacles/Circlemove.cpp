/*
 * Keeps a clock that wraps after one lap of the path, and places the object by linear
 * interpolation between two neighbouring corners. Update sets the local position, so the corners
 * are relative to the parent.
 */
#include "level/obstacles/Circlemove.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "level/GameController.h"
#include "level/LevelFrameOrder.h"
#include "level/obstacles/ControllerLink.h"

ENG_REGISTER(Circlemove) {
    ENG_ANNOTATE(eng::ExecutionOrder{LevelFrameOrder::kPlatforms});
    ENG_FIELD(time);
    ENG_FIELD(pp);
    ENG_FIELD(cost_time);
    ENG_FIELD(game);
    ENG_METHOD(CheckData);
}

void Circlemove::CheckData(const eng::LoadContext& ctx) const {
    ControllerLink::Positive(ctx, "cost_time", cost_time);
    if (pp.empty()) ctx.Fail("pp", eng::Json::array(), "a path needs at least one point");
}

void Circlemove::Start() {
    game = ControllerLink::Find(*this, true);
    ControllerLink::Register(game.get(), *this);
}

// Needs a non-empty path, a positive cost_time and t not below 0, which Update ensures. With four
// points and cost_time = 2, t = 7 gives a = 3 and b = 0, halfway from the last point to the first.
eng::Vector3 Circlemove::At(float t) const {
    const size_t n = pp.size();
    // The cap keeps the index in range should t / cost_time come out as n.
    const size_t a = std::min(static_cast<size_t>(std::floor(t / cost_time)), n - 1);
    const size_t b = (a + 1) % n;
    return pp[a] + (pp[b] - pp[a]) / cost_time * (t - cost_time * static_cast<float>(a));
}

void Circlemove::Update() {
    if (ControllerLink::Replaying(game.get()) || pp.empty() || !(cost_time > 0)) return;
    const float c = cost_time * static_cast<float>(pp.size());
    // One remainder rather than a loop of subtractions: same result, and no long
    // loop after a long frame.
    time = std::fmod(time + eng::Time::deltaTime(), c);
    // fmod keeps the sign of its dividend, and a negative time could not be turned into an index.
    if (time < 0) time += c;
    transform()->setLocalPosition(At(time));
}
