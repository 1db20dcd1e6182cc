#pragma once
// A widget's place on the screen in whole pixels, from the top-left corner (y grows
// downward), as immediate-mode widgets are laid out.
namespace eng {

struct GuiRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool operator==(const GuiRect&) const = default;
};

}  // namespace eng
