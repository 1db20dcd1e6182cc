/*
 * Accepts the calls a renderer gets and discards them, keeping only a count of the camera passes.
 */
#pragma once
// No window, no GL: frames have a fixed nominal size and draw nothing.
#include "engine/render/RenderBackend.h"

namespace eng {

class HeadlessBackend : public RenderBackend {
public:
    explicit HeadlessBackend(int width = 1280, int height = 720) : width_(width), height_(height) {}

    const char* name() const override { return "headless"; }
    bool drawsPixels() const override { return false; }
    FrameInfo beginFrame() override { return {width_, height_}; }
    void drawCamera(const CameraPass& pass) override { ++passes_; }
    void drawSprites(const std::vector<SpriteQuad>& quads) override {}
    void endFrame() override {}
    // Leaves the output arguments as they were, so after a false result the caller must not use
    // the pixels or the sizes.
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

    int passesDrawn() const { return passes_; }

private:
    int width_;
    int height_;
    int passes_ = 0;
};

}  // namespace eng
