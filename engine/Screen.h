#pragma once
// Size of the drawing surface in pixels: the window's, or the size given to a
// headless run.
namespace eng {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void setSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }

private:
    inline static int width_ = 1280;
    inline static int height_ = 720;
};

}  // namespace eng
