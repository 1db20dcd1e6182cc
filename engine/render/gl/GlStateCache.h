#pragma once
// The GL state the backend last set, so that setting it again costs no GL call.
// Anything may have changed GL behind its back at the start of a frame, or after
// code that binds on its own (render targets being made): forget() then, and the
// next call of each kind goes through.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>

namespace eng {

class GlStateCache {
public:
    // Capabilities it keeps track of.
    enum Cap { Blend, DepthTest, CullFace, ScissorTest, CapCount };

    struct Counts {
        uint64_t issued = 0;   // state calls made
        uint64_t skipped = 0;  // state calls not made: the value was in force
    };

    void forget() {
        caps_.fill(kUnknown);
        depthMask_ = kUnknown;
        depthFunc_ = frontFace_ = cullFace_ = blendSrc_ = blendDst_ = activeUnit_ = kNone;
        program_ = vao_ = arrayBuffer_ = kNone;
        textures_.fill(kNone);
    }

    void set(Cap cap, bool on) {
        auto v = static_cast<int8_t>(on);
        if (!change(caps_[cap], v)) return;
        static constexpr GLenum kGl[CapCount] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST};
        if (on)
            glEnable(kGl[cap]);
        else
            glDisable(kGl[cap]);
    }
    void depthMask(bool on) {
        if (change(depthMask_, static_cast<int8_t>(on))) glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void depthFunc(GLenum f) {
        if (change(depthFunc_, f)) glDepthFunc(f);
    }
    void frontFace(GLenum f) {
        if (change(frontFace_, f)) glFrontFace(f);
    }
    void cullFace(GLenum f) {
        if (change(cullFace_, f)) glCullFace(f);
    }
    void blendFunc(GLenum src, GLenum dst) {
        bool a = blendSrc_ != src, b = blendDst_ != dst;
        if (!count(a || b)) return;
        blendSrc_ = src;
        blendDst_ = dst;
        glBlendFunc(src, dst);
    }
    void useProgram(GLuint id) {
        if (change(program_, id)) glUseProgram(id);
    }
    void bindVertexArray(GLuint id) {
        if (change(vao_, id)) glBindVertexArray(id);
    }
    void bindArrayBuffer(GLuint id) {
        if (change(arrayBuffer_, id)) glBindBuffer(GL_ARRAY_BUFFER, id);
    }
    // Binds on the given unit, making it the active one.
    void bindTexture(GLuint unit, GLuint id) {
        if (change(activeUnit_, GL_TEXTURE0 + unit)) glActiveTexture(GL_TEXTURE0 + unit);
        if (unit >= textures_.size()) {
            ++counts_.issued;
            glBindTexture(GL_TEXTURE_2D, id);
            return;
        }
        if (change(textures_[unit], id)) glBindTexture(GL_TEXTURE_2D, id);
    }
    // A deleted name may come back for a new object: no binding of it is known.
    void deletedTexture(GLuint id) {
        for (auto& t : textures_)
            if (t == id) t = kNone;
    }
    void deletedVertexArray(GLuint id) {
        if (vao_ == id) vao_ = kNone;
    }
    void deletedBuffer(GLuint id) {
        if (arrayBuffer_ == id) arrayBuffer_ = kNone;
    }

    const Counts& counts() const { return counts_; }

private:
    static constexpr int8_t kUnknown = -1;
    static constexpr GLuint kNone = 0xFFFFFFFFu;  // no GL name or enum has this value

    bool count(bool needed) {
        if (needed)
            ++counts_.issued;
        else
            ++counts_.skipped;
        return needed;
    }
    template <class T>
    bool change(T& held, T want) {
        if (!count(held != want)) return false;
        held = want;
        return true;
    }

    std::array<int8_t, CapCount> caps_{kUnknown, kUnknown, kUnknown, kUnknown};
    int8_t depthMask_ = kUnknown;
    GLuint depthFunc_ = kNone, frontFace_ = kNone, cullFace_ = kNone, blendSrc_ = kNone, blendDst_ = kNone,
           activeUnit_ = kNone;
    GLuint program_ = kNone, vao_ = kNone, arrayBuffer_ = kNone;
    std::array<GLuint, 4> textures_{kNone, kNone, kNone, kNone};
    Counts counts_;
};

}  // namespace eng
