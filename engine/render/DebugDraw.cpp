/*
 * Collects debug lines in one shared list that stays until EndFrame drops what has expired or
 * Clear empties it.
 */
#include "engine/render/DebugDraw.h"

#include <algorithm>

#include "engine/Time.h"

namespace eng {
namespace {
std::vector<DebugDraw::Line>& store() {
    static std::vector<DebugDraw::Line> v;
    return v;
}
}  // namespace

void DebugDraw::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration) {
    // At time 10 a duration of 2 stores 12; zero or less stores -1, the one-frame mark.
    store().push_back({start, end, color, duration > 0.0f ? Time::time() + duration : -1.0f});
}

// This is the live list, so adding a line may invalidate iterators into it.
const std::vector<DebugDraw::Line>& DebugDraw::lines() { return store(); }

void DebugDraw::EndFrame(float now) {
    auto& v = store();
    v.erase(std::remove_if(v.begin(), v.end(), [now](const Line& l) { return l.until < 0.0f || l.until <= now; }), v.end());
}

void DebugDraw::Clear() { store().clear(); }

}  // namespace eng
