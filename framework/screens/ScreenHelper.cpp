/*
 * Scales the screen size and maps points to grid cells, reading the current size on each call; the
 * PartOfScreen overloads all end in the one with integer counts, which runs cellOf once per axis.
 */
#include "framework/screens/ScreenHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"

namespace Qv::Screens {
namespace {

// The cell index along one axis, inside [0, count - 1].
int cellOf(float coordinate, int size, int count) {
    // std::clamp needs its bounds in order, so a size of 0 still gives an upper bound of 1.
    count = std::clamp(count, 1, std::max(size, 1));
    const int cell = std::max(size / count, 1);
    if (!(coordinate > 0)) return 0;  // negative, zero or NaN
    const float index = std::trunc(coordinate / static_cast<float>(cell));
    // A width of 100 in 3 columns gives cells of 33 pixels: x = 99 yields index 3, held to 2.
    // Comparing as float first keeps huge values out of the int cast.
    return index >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(index);
}

int countOf(float c) {
    // Written as a negated test so that NaN also gives 1.
    if (!(c >= 1)) return 1;
    return c >= 1e9f ? 1000000000 : static_cast<int>(c);
}

}  // namespace

float ScreenHelper::GetWidth(float percent) { return static_cast<float>(eng::Screen::width()) * percent; }
float ScreenHelper::GetHeight(float percent) { return static_cast<float>(eng::Screen::height()) * percent; }

eng::Vector2 ScreenHelper::PartOfScreen(float x, float y, int xCount, int yCount) {
    return {static_cast<float>(cellOf(x, eng::Screen::width(), xCount)), static_cast<float>(cellOf(y, eng::Screen::height(), yCount))};
}

eng::Vector2 ScreenHelper::PartOfScreen(const eng::Vector2& position, int xCount, int yCount) {
    return PartOfScreen(position.x, position.y, xCount, yCount);
}

eng::Vector2 ScreenHelper::PartOfScreen(float x, float y, const eng::Vector2& partCount) {
    return PartOfScreen(x, y, countOf(partCount.x), countOf(partCount.y));
}

eng::Vector2 ScreenHelper::PartOfScreen(const eng::Vector2& position, const eng::Vector2& partCount) {
    return PartOfScreen(position.x, position.y, partCount);
}

}  // namespace Qv::Screens
