/*
 * Owns a framebuffer with an RGBA8 color texture and, on request, a 24-bit depth renderbuffer.
 * ensure() builds them and must come before bind(), because after release() fbo_ is 0, which binds
 * the default framebuffer. A change of size or depth use replaces all the objects, and their
 * contents are lost.
 */
#include "engine/render/gl/GlRenderTarget.h"

#include <stdexcept>
#include <string>

namespace eng {

GlRenderTarget::~GlRenderTarget() { release(); }

void GlRenderTarget::release() {
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (color_) glDeleteTextures(1, &color_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    // Zeroed names turn a second release() into a no-op and make the next ensure() rebuild.
    fbo_ = color_ = depth_ = 0;
}

void GlRenderTarget::ensure(int width, int height, bool depth) {
    if (fbo_ && width == width_ && height == height_ && depth == hasDepth_) return;
    release();
    width_ = width;
    height_ = height;
    hasDepth_ = depth;
    glGenFramebuffers(1, &fbo_);
    // A rebuild leaves this framebuffer bound, while the early return above touches no binding, so
    // call bind() before drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // The null pointer only allocates storage; the pixels are undefined until cleared or drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("off-screen target " + std::to_string(width) + "x" + std::to_string(height) +
                                 " incomplete (0x" + std::to_string(status) + ")");
}

void GlRenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

}  // namespace eng
