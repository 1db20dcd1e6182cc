#pragma once
// Colour (RGBA8 texture) and depth (24-bit) of an off-screen framebuffer.
#include <epoxy/gl.h>

namespace eng {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Makes (or remakes when the size differs) the framebuffer; throws when GL
    // reports it incomplete.
    void ensure(int width, int height, bool depth);
    void bind() const;

    GLuint framebuffer() const { return fbo_; }
    GLuint colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool hasDepth_ = false;
};

}  // namespace eng
