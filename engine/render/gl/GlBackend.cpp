/*
 * Draws camera passes and sprite quads with OpenGL, into the window's back buffer or an off-screen
 * target. beginFrame chooses the target and size that the drawing and reading methods use, so it
 * comes first; endFrame captures, presents and now and then sweeps the caches. meshFor, textureFor
 * and programFor create GL objects on first use, and revisions tell when a mesh or texture needs
 * uploading again. state_ tracks the GL state shared by these methods, so GL calls that bypass it
 * must either leave that state alone or be followed by forget().
 */
#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RimJoints.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture2D.h"

namespace eng {
namespace {

// One source for all mesh programs; the defines from withHeader select its parts. With BOX_MAP the
// texture follows world units instead of the mesh's uv: a unit cube scaled to 4 along x runs from
// -2 to 2 there, so at texture scale 1 the picture repeats four times instead of stretching. The
// two axes in the face's plane are kept for vPlane and vEdge. The third is left out because its
// edge distance is zero over the whole face and would make all of it rim.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef BAKED
layout(location = 4) in vec4 aEdge;  // distances to the piece's edges, world units
#endif
uniform mat4 uMvp;
uniform mat3 uNormalMat;
uniform vec4 uMainTexST;
uniform vec4 uDepthRow;  // distance along the view = dot(uDepthRow, position)
uniform vec3 uObjScale;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
#ifdef BOX_MAP
out vec2 vPlane;  // position on the plane the surface faces, world units
#ifdef RIM
uniform vec3 uObjHalf;
uniform vec3 uClosedLo;  // 1 on an axis whose low side is a joint: no rim there
uniform vec3 uClosedHi;
uniform vec2 uRimRamp;  // the rim fades out from x to y units from an edge
out vec4 vEdge;         // distances to the low and high edges on that plane, on the ramp's scale
#endif
#endif
void main() {
    vec4 p = vec4(aPos, 1.0);
    gl_Position = uMvp * p;
    vNormal = uNormalMat * aNormal;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    vDepth = dot(uDepthRow, p);
#if defined(BOX_MAP) && defined(BAKED)
    // A merged mesh: the plane position and the edge distances come with the vertex.
    vPlane = aUv;
#ifdef RIM
    vEdge = (aEdge - uRimRamp.x) / (uRimRamp.y - uRimRamp.x);
#endif
#elif defined(BOX_MAP)
    // Chosen per vertex, which is exact for boxes (one normal a face) and, on round
    // shapes, bends the picture only in the triangles where the choice changes.
    vec3 q = aPos * uObjScale;
#ifdef RIM
    // A closed side is moved far off, so the nearer edge is always the other one.
    vec3 lo = (q + uObjHalf + uClosedLo * 1000.0 - uRimRamp.x) / (uRimRamp.y - uRimRamp.x);
    vec3 hi = (uObjHalf - q + uClosedHi * 1000.0 - uRimRamp.x) / (uRimRamp.y - uRimRamp.x);
#endif
    vec3 an = abs(aNormal);
    if (an.y >= an.x && an.y >= an.z) {
        vPlane = q.xz;
#ifdef RIM
        vEdge = vec4(lo.xz, hi.xz);
#endif
    } else if (an.x >= an.z) {
        vPlane = q.zy;
#ifdef RIM
        vEdge = vec4(lo.zy, hi.zy);
#endif
    } else {
        vPlane = q.xy;
#ifdef RIM
        vEdge = vec4(lo.xy, hi.xy);
#endif
    }
#endif
}
)";

// The order of the steps matters. The rim goes in before the light, so edges are shaded like the
// rest of the surface, and fog comes last, so distant pixels reach the fog colour whatever their
// lighting. Rim distances are clamped here, not at the vertices, because clamped values would not
// interpolate linearly across a face. For a ramp from 0.3 to 0.5, a pixel 0.4 from the edge has t
// = 0.5 and gets half the rim colour, scaled by its alpha. The normal is normalised here because
// interpolation and uNormalMat can both change its length.
const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
#ifdef BOX_MAP
in vec2 vPlane;
#ifdef RIM
in vec4 vEdge;
uniform vec4 uEdgeColor;
#endif
#endif
uniform vec4 uMainTexST;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start)
out vec4 fragColor;
void main() {
    vec4 c = uColor;
#ifdef BOX_MAP
#ifdef TEXTURED
    c *= texture(uMainTex, vPlane * uMainTexST.xy + uMainTexST.zw);
#endif
#ifdef RIM
    // A smoothstep over the ramp, which the vertex stage has already applied.
    vec2 e = min(vEdge.xy, vEdge.zw);
    float t = clamp(min(e.x, e.y), 0.0, 1.0);
    float rim = 1.0 - t * t * (3.0 - 2.0 * t);
    c.rgb = mix(c.rgb, uEdgeColor.rgb, rim * uEdgeColor.a);
#endif
#elif defined(TEXTURED)
    c *= texture(uMainTex, vUv);
#endif
#ifdef VERTEX_COLOR
    c *= vColor;
#endif
#ifdef LIT
    float nl = max(dot(normalize(vNormal), uToLight), 0.0);
    c.rgb *= uAmbient + uLightColor * nl;
#endif
    c.rgb = mix(c.rgb, uFogColor, clamp((vDepth - uFog.x) * uFog.y, 0.0, 1.0));
    fragColor = c;
}
)";

// Locations 0, 2 and 3 match the mesh layout, so vertexLayout serves sprites too; the normal at
// location 1 is simply not read.
const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uProj * vec4(aPos.xy, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The quad's colour tints the texture. A quad without a texture samples the white one and comes
// out in its plain colour.
const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// A triangle that covers the screen, from gl_VertexID alone.
const char* kFullscreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sky behind a camera: the view ray of each corner, interpolated across the
// screen, coloured by its height.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;  // rotation only: rays from the camera
out vec4 vRay;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vRay = uInvViewProj * vec4(p, 1.0, 1.0);
    // On the far plane: only what nothing covers is shaded.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// e is the ray's height above the horizon line. At e = 0.1 the upper mix is sqrt(0.16) = 0.4 of
// the way to the zenith, which is reached at 0.625; below, the ground colour is reached at 1/6.
// Both mixes give uHorizon at e = 0, so no seam shows where they meet. The division by w undoes
// the perspective of the inverse matrix.
const char* kSkyFragment = R"(
in vec4 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uHorizonHeight;
out vec4 fragColor;
void main() {
    float e = normalize(vRay.xyz / vRay.w).y - uHorizonHeight;
    vec3 up = mix(uHorizon, uZenith, sqrt(clamp(e * 1.6, 0.0, 1.0)));
    vec3 down = mix(uHorizon, uGround, clamp(-e * 6.0, 0.0, 1.0));
    fragColor = vec4(e >= 0.0 ? up : down, 1.0);
}
)";

// Kawase blur: four diagonal taps at a growing distance per iteration.
const char* kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform float uOffset;
out vec4 fragColor;
void main() {
    vec2 d = uTexel * (uOffset + 0.5);
    fragColor = 0.25 * (texture(uTex, vUv + vec2(d.x, d.y)) + texture(uTex, vUv + vec2(-d.x, d.y)) +
                        texture(uTex, vUv + vec2(d.x, -d.y)) + texture(uTex, vUv + vec2(-d.x, -d.y)));
}
)";

// The #version line must come before the defines and the body. Both stages of a program need the
// same flags, or the outputs of one would not match the inputs of the other.
std::string withHeader(const char* body, bool lit, bool textured, bool vertexColor, bool boxMapped = false,
                       bool rim = false, bool baked = false) {
    std::string s = "#version 330 core\n";
    if (baked) s += "#define BAKED\n";
    if (lit) s += "#define LIT\n";
    if (textured) s += "#define TEXTURED\n";
    if (vertexColor) s += "#define VERTEX_COLOR\n";
    if (boxMapped) s += "#define BOX_MAP\n";
    if (rim) s += "#define RIM\n";
    return s + body;
}

GLint glWrap(TextureWrapMode w) {
    switch (w) {
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        case TextureWrapMode::Repeat:
            break;
    }
    return GL_REPEAT;
}

// These counts, the order in which meshFor and drawSprites write their floats, and the shader
// locations describe one layout and have to change together.
constexpr size_t kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
constexpr size_t kFloatsWithEdges = 16;  // and the edge distances of a merged mesh

// Describes the bound array buffer to the bound vertex array, so both must be bound by the caller.
// The attributes start at floats 0, 3, 6, 8 and, with edges, 12, and the stride is 48 or 64 bytes.
// Attribute 4 is switched off for the short layout because a mesh entry may have used the long one
// earlier.
void vertexLayout(size_t floats = kFloatsPerVertex) {
    auto stride = static_cast<GLsizei>(floats * sizeof(float));
    const GLint sizes[] = {3, 3, 2, 4, 4};
    const GLuint attributes = floats == kFloatsWithEdges ? 5 : 4;
    if (attributes == 4) glDisableVertexAttribArray(4);
    size_t offset = 0;
    for (GLuint i = 0; i < attributes; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[i]);
    }
}

}  // namespace

GlBackend::GlBackend(const GlBackendDesc& desc) : desc_(desc) {
    // The window brings the GL context, which the calls below need.
    window_ = std::make_unique<Window>(desc.window);
    // Stands in for a missing texture: multiplying by white changes nothing.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    spriteProgram_ = std::make_unique<GlProgram>("sprite", withHeader(kSpriteVertex, false, false, false),
                                                 withHeader(kSpriteFragment, false, false, false));
    skyProgram_ = std::make_unique<GlProgram>("sky", withHeader(kSkyVertex, false, false, false),
                                              withHeader(kSkyFragment, false, false, false));
    blurProgram_ = std::make_unique<GlProgram>("blur", withHeader(kFullscreenVertex, false, false, false),
                                               withHeader(kBlurFragment, false, false, false));
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // The vertex array records spriteVbo_ here. Later uploads refill that same buffer, so the
    // layout is set once.
    vertexLayout();
    // The core profile refuses to draw without a vertex array, even when the shader takes its
    // corners from gl_VertexID.
    glGenVertexArrays(1, &emptyVao_);
    glBindVertexArray(0);
}

GlBackend::~GlBackend() {
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteVertexArrays(1, &emptyVao_);
    // The programs and targets go with the members, before the window and its context.
}

FrameInfo GlBackend::beginFrame() {
    if (desc_.present) {
        // Straight into the window's back buffer: no extra copy per frame.
        width_ = std::max(window_->width(), 1);
        // At least one pixel: drawSprites and the blur divide by these sizes.
        height_ = std::max(window_->height(), 1);
        target_ = 0;
    } else {
        width_ = std::max(desc_.targetWidth > 0 ? desc_.targetWidth : window_->width(), 1);
        height_ = std::max(desc_.targetHeight > 0 ? desc_.targetHeight : window_->height(), 1);
        frame_.ensure(width_, height_, true);
        target_ = frame_.framebuffer();
    }
    // Whatever ran between frames may have changed GL state.
    state_.forget();
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor and the depth mask, so the first must be off and the second on for
    // the whole target to be cleared.
    state_.set(GlStateCache::ScissorTest, false);
    glClearColor(0, 0, 0, 1);
    state_.depthMask(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ++frameNumber_;
    return {width_, height_};
}

GlProgram& GlBackend::programFor(const ShaderDesc& d, bool textured, bool rim, bool baked) {
    // Rims only where a material asks: a program of their own, not a branch per pixel.
    rim = rim && d.boxMapped;
    baked = baked && d.boxMapped;
    // The key is made after rim and baked have been reduced, so shaders without box mapping do not
    // compile the same program twice. Shaders with equal flags share one program, which carries
    // the name of whichever came first.
    auto key = std::make_tuple(d.lit, textured, d.vertexColor, d.boxMapped, rim, baked);
    auto it = programs_.find(key);
    if (it != programs_.end()) return *it->second;
    auto p = std::make_unique<GlProgram>(
        d.name, withHeader(kMeshVertex, d.lit, textured, d.vertexColor, d.boxMapped, rim, baked),
        withHeader(kMeshFragment, d.lit, textured, d.vertexColor, d.boxMapped, rim, baked));
    // The map holds pointers, so the returned reference stays good when more programs are added;
    // drawItems compares such addresses.
    return *programs_.emplace(key, std::move(p)).first->second;
}

// Finds or makes the GL buffers for a mesh and brings them up to date. Vertices and indices have
// separate revisions, so a change to one does not upload the other. The entry holds a weak owner
// and so does not keep the mesh alive.
GlBackend::MeshEntry& GlBackend::meshFor(const std::shared_ptr<const Mesh>& mesh) {
    auto& e = meshes_[mesh.get()];
    if (e.owner.lock() != mesh) {
        // A new mesh, or a new one at the address of a dead one.
        e.owner = mesh;
        // Zero marks both as not yet uploaded. The GL names and their capacities are kept for the
        // new mesh.
        e.revision = e.indexRevision = 0;
    }
    const size_t floats = mesh->edges().empty() ? kFloatsPerVertex : kFloatsWithEdges;
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ebo);
        state_.bindVertexArray(e.vao);
        state_.bindArrayBuffer(e.vbo);
        // The vertex array bound above remembers this element buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
    }
    // The mesh is new, or has gained or lost its edge distances. The vertices are interleaved, so
    // a different stride means writing all of them again, and zero capacity makes that a fresh
    // allocation.
    if (e.floatsPerVertex != floats) {
        state_.bindVertexArray(e.vao);
        state_.bindArrayBuffer(e.vbo);
        vertexLayout(floats);
        e.floatsPerVertex = floats;
        e.revision = 0;
        e.vertexCapacity = 0;
    }
    // Same size or smaller: rewrite in place rather than reallocate (dynamic meshes).
    auto upload = [](GLenum target, const void* data, size_t count, size_t size, size_t& capacity, bool again) {
        auto bytes = static_cast<GLsizeiptr>(count * size);
        // With a capacity of 1000, counts from 501 to 1000 are rewritten in place. 1001 needs a
        // larger buffer, and 500 or fewer get a smaller one, so a mesh that shrank does not hold
        // on to its old memory.
        if (count <= capacity && count * 2 > capacity) {
            glBufferSubData(target, 0, bytes, data);
        } else {
            // The first upload is hinted as static; a mesh that comes back with new data is
            // treated as dynamic.
            glBufferData(target, bytes, data, again ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
            capacity = count;
        }
    };
    if (e.revision != mesh->revision()) {
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& uv = mesh->uv();
        const auto& c = mesh->colors();
        const auto& edges = mesh->edges();
        std::vector<float> data(v.size() * floats);
        for (size_t i = 0; i < v.size(); ++i) {
            float* d = &data[i * floats];
            d[0] = v[i].x, d[1] = v[i].y, d[2] = v[i].z;
            // An attribute array whose length differs from the vertex count is replaced by a
            // default: normal up, uv zero, and white, which leaves the material colour as it is.
            glm::vec3 nn = n.size() == v.size() ? n[i] : glm::vec3(0, 1, 0);
            d[3] = nn.x, d[4] = nn.y, d[5] = nn.z;
            glm::vec2 t = uv.size() == v.size() ? uv[i] : glm::vec2(0.0f);
            d[6] = t.x, d[7] = t.y;
            Color col = c.size() == v.size() ? c[i] : Color{1, 1, 1, 1};
            d[8] = col.r, d[9] = col.g, d[10] = col.b, d[11] = col.a;
            if (floats == kFloatsWithEdges)
                d[12] = edges[i].x, d[13] = edges[i].y, d[14] = edges[i].z, d[15] = edges[i].w;
        }
        state_.bindArrayBuffer(e.vbo);
        upload(GL_ARRAY_BUFFER, data.data(), data.size(), sizeof(float), e.vertexCapacity, e.revision != 0);
        e.revision = mesh->revision();
    }
    // Skinned and trail meshes move their vertices every frame; their indices
    // mostly stay, and stay uploaded.
    if (e.indexRevision != mesh->indexRevision()) {
        std::vector<uint32_t> idx;
        // All submeshes share one element buffer. Two of 36 and 12 indices give the ranges (0, 36)
        // and (36, 12), which drawItems uses to draw them one at a time.
        e.ranges.clear();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const auto& t = mesh->triangles(s);
            e.ranges.emplace_back(idx.size(), t.size());
            idx.insert(idx.end(), t.begin(), t.end());
        }
        state_.bindVertexArray(e.vao);  // the element buffer is the vertex array's
        upload(GL_ELEMENT_ARRAY_BUFFER, idx.data(), idx.size(), sizeof(uint32_t), e.indexCapacity,
               e.indexRevision != 0);
        e.indexRevision = mesh->indexRevision();
    }
    return e;
}

// Gives the GL name for a texture, uploading pixels or sampler settings that have changed. A real
// texture is left bound to unit 0, but the white one is returned unbound, so callers bind the
// result themselves.
GLuint GlBackend::textureFor(const std::shared_ptr<const Texture2D>& tex) {
    if (!tex) return whiteTexture_;
    auto& e = textures_[tex.get()];
    if (e.owner.lock() != tex) {
        e.owner = tex;
        e.revision = e.samplerRevision = 0;
    }
    if (!e.id) glGenTextures(1, &e.id);
    // The uploads and parameters below act on the bound texture.
    state_.bindTexture(0, e.id);
    bool mips = tex->mipmaps();
    if (e.revision != tex->revision()) {
        // One-byte rows are tightly packed. With GL's default alignment of 4, a row 5 texels wide
        // would be read as 8 bytes and the picture would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (tex->format() == TextureFormat::Alpha8) {
            // One byte a texel, read back as white with that alpha: what the RGBA
            // copy gave, in a quarter of the memory (font bakes).
            const auto& rgba = tex->data();
            std::vector<uint8_t> a(rgba.size() / 4);
            for (size_t i = 0; i < a.size(); ++i) a[i] = rgba[i * 4 + 3];
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, tex->width(), tex->height(), 0, GL_RED, GL_UNSIGNED_BYTE, a.data());
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         tex->data().data());
            // The name may have held a coverage texture before.
            const GLint identity[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, identity);
        }
        // The first upload builds the mipmaps even when the texture asks for no update: the mipmap
        // filters set below need every level to exist. The test needs the old e.revision, so it
        // stands before the assignment.
        if (mips && (tex->updateMipmapsOnUpload() || e.revision == 0)) glGenerateMipmap(GL_TEXTURE_2D);
        e.revision = tex->revision();
        // The GL copy is the one drawn; a reader gets the pixels from the file again.
        tex->releasePixels();
    }
    // Sampler settings have their own revision, so a new filter or wrap mode costs no pixel
    // upload.
    if (e.samplerRevision != tex->samplerRevision()) {
        GLint mag = tex->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        // Without mipmaps the minifying filter must be a plain one, since a mipmap filter makes a
        // texture that lacks levels incomplete.
        GLint min = mag;
        if (mips) {
            switch (tex->filterMode()) {
                case FilterMode::Point:
                    min = GL_NEAREST_MIPMAP_NEAREST;
                    break;
                case FilterMode::Bilinear:
                    min = GL_LINEAR_MIPMAP_NEAREST;
                    break;
                case FilterMode::Trilinear:
                    min = GL_LINEAR_MIPMAP_LINEAR;
                    break;
            }
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap(tex->wrapMode()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap(tex->wrapMode()));
        e.samplerRevision = tex->samplerRevision();
    }
    return e.id;
}

void GlBackend::drawCamera(const CameraPass& pass) {
    // The on-target part of the viewport: clearing and blurring stop at its edges.
    int x0 = std::max(pass.x, 0), y0 = std::max(pass.y, 0);
    // A pass at x = -100 with width 300 shows columns 0 to 199. The viewport keeps the full
    // rectangle, so the picture is cut off at the target's edge and not squeezed.
    int x1 = std::min(pass.x + pass.width, width_), y1 = std::min(pass.y + pass.height, height_);
    if (x1 <= x0 || y1 <= y0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    // blurInto does its own clearing and drawing, in a target of its own.
    if (pass.blur.iterations > 0) {
        blurInto(pass, x0, y0, x1 - x0, y1 - y0);
        return;
    }
    glViewport(pass.x, pass.y, pass.width, pass.height);
    // A viewport over the whole target clears without a scissor: the fast path
    // for software GL.
    bool whole = x0 == 0 && y0 == 0 && x1 == width_ && y1 == height_;
    if (whole) {
        state_.set(GlStateCache::ScissorTest, false);
    } else {
        // glClear ignores the viewport; the scissor is what keeps it off the pixels of other
        // cameras.
        state_.set(GlStateCache::ScissorTest, true);
        glScissor(x0, y0, x1 - x0, y1 - y0);
    }
    GLbitfield clear = 0;
    if (pass.clearColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) {
        // A depth clear does nothing while depth writes are masked, as the last item drawn may
        // have left them.
        state_.depthMask(true);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    drawItems(pass);
    state_.set(GlStateCache::ScissorTest, false);
}

void GlBackend::drawSky(const CameraPass& pass) {
    // After the opaque items, tested against their depth: the sky costs only the
    // pixels it shows (a software renderer shades a whole-screen pass in full).
    state_.set(GlStateCache::DepthTest, true);
    // The sky lies at depth 1, the value the depth buffer is cleared to, so a strict less-than
    // test would reject all of it.
    state_.depthFunc(GL_LEQUAL);
    state_.depthMask(false);
    state_.set(GlStateCache::CullFace, false);
    state_.set(GlStateCache::Blend, false);
    state_.useProgram(skyProgram_->id());
    // Dropping the view's translation leaves directions from the eye, so the sky does not shift as
    // the camera moves.
    glm::mat4 inv = glm::inverse(pass.projection * glm::mat4(glm::mat3(pass.view)));
    glUniformMatrix4fv(skyProgram_->uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    const SkyGradient& s = pass.sky;
    glUniform3f(skyProgram_->uniform("uZenith"), s.zenith.r, s.zenith.g, s.zenith.b);
    glUniform3f(skyProgram_->uniform("uHorizon"), s.horizon.r, s.horizon.g, s.horizon.b);
    glUniform3f(skyProgram_->uniform("uGround"), s.ground.r, s.ground.g, s.ground.b);
    glUniform1f(skyProgram_->uniform("uHorizonHeight"), s.horizonHeight);
    state_.bindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Draws the items in the order given, which has to put opaque ones before blended ones for the sky
// to land between them. Uniforms common to the pass are set when the program changes; those of the
// item and its material are set for each draw.
void GlBackend::drawItems(const CameraPass& pass) {
    glm::mat4 vp = pass.projection * pass.view;
    // Fog that never starts when the pass has none: one program either way.
    const bool fog = pass.fog.enabled && pass.fog.end > pass.fog.start;
    // For fog from 20 to 70 the second value is 0.02, so a point 45 away is (45 - 20) * 0.02 = 0.5
    // fogged. Without fog the factor 0 keeps the mix at zero for any distance.
    const glm::vec2 fogRange =
        fog ? glm::vec2(pass.fog.start, 1.0f / (pass.fog.end - pass.fog.start)) : glm::vec2(1e30f, 0.0f);
    // Distance along the view: minus view-space z (GL looks down -z).
    const glm::vec4 depthRow = -glm::vec4(pass.view[0][2], pass.view[1][2], pass.view[2][2], pass.view[3][2]);
    // The shader wants the direction towards the light, hence the minus. With the light off its
    // colour is black, so the direction has no effect and the ambient colour alone remains.
    glm::vec3 toLight = pass.light.enabled ? -glm::normalize(pass.light.direction) : glm::vec3(0, 1, 0);
    glm::vec3 lightColor = pass.light.enabled ? glm::vec3(pass.light.color.r, pass.light.color.g, pass.light.color.b) *
                                                    pass.light.intensity
                                              : glm::vec3(0.0f);
    state_.cullFace(GL_BACK);
    GlProgram* current = nullptr;
    bool skyDrawn = !pass.sky.enabled;
    for (const auto& item : pass.items) {
        if (!item.mesh || !item.material || item.mesh->vertexCount() == 0) continue;
        const ShaderDesc& sd = item.material->shader()->desc();
        // The first blended item needs the sky already behind it, or it would blend with the
        // cleared background.
        if (!skyDrawn && sd.blend != BlendMode::Opaque) {
            drawSky(pass);
            skyDrawn = true;
            // drawSky switched programs, so the next item has to bind its own again even if it is
            // the one used before.
            current = nullptr;
        }
        // Without a main texture the sample would only multiply by white: skip it.
        std::shared_ptr<Texture2D> mainTex = sd.textured ? item.material->mainTexture() : nullptr;
        const bool rim = sd.boxMapped && item.material->getFloat("_EdgeWidth") > 0.0f;
        const bool baked = item.mesh->planeUv();
        GlProgram& prog = programFor(sd, mainTex != nullptr, rim, baked);
        if (&prog != current) {
            // Uniform values stay with a program, so these are sent again after each switch: the
            // program may last have run in another pass.
            state_.useProgram(prog.id());
            glUniform3fv(prog.uniform("uToLight"), 1, glm::value_ptr(toLight));
            glUniform3fv(prog.uniform("uLightColor"), 1, glm::value_ptr(lightColor));
            glUniform3f(prog.uniform("uAmbient"), pass.ambient.r, pass.ambient.g, pass.ambient.b);
            glUniform1i(prog.uniform("uMainTex"), 0);
            glUniform3f(prog.uniform("uFogColor"), pass.fog.color.r, pass.fog.color.g, pass.fog.color.b);
            glUniform2f(prog.uniform("uFog"), fogRange.x, fogRange.y);
            current = &prog;
        }
        switch (sd.blend) {
            case BlendMode::Opaque:
                state_.set(GlStateCache::Blend, false);
                break;
            case BlendMode::AlphaBlend:
                state_.set(GlStateCache::Blend, true);
                state_.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                state_.set(GlStateCache::Blend, true);
                state_.blendFunc(GL_SRC_ALPHA, GL_ONE);
                break;
        }
        state_.depthMask(sd.zWrite);
        state_.set(GlStateCache::DepthTest, sd.zTest);
        // The comparison has no effect while the test is off.
        if (sd.zTest) state_.depthFunc(GL_LEQUAL);
        state_.set(GlStateCache::CullFace, sd.cullBack);
        // Clockwise fronts; a mirroring model matrix turns them round.
        state_.frontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);

        glm::mat4 mvp = vp * item.model;
        // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2
        // turns the normal (1, 1, 0) into (0.5, 1, 0), as the flattened slope requires.
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(prog.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix3fv(prog.uniform("uNormalMat"), 1, GL_FALSE, glm::value_ptr(nm));
        // The row of the model-view matrix that gives the distance along the view.
        glm::vec4 dr = depthRow * item.model;
        glUniform4f(prog.uniform("uDepthRow"), dr.x, dr.y, dr.z, dr.w);
        if (sd.boxMapped && !baked) {
            // The lengths of the matrix columns are the scales along the object's axes, without
            // its rotation. Baked meshes skip this because their vertices already carry the plane
            // position.
            glm::vec3 sc(glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                         glm::length(glm::vec3(item.model[2])));
            glUniform3f(prog.uniform("uObjScale"), sc.x, sc.y, sc.z);
            if (rim) {
                // Box meshes span their bounds; rims run where the bounds end.
                glm::vec3 half = item.mesh->bounds().extents * sc;
                // For a unit cube scaled by 4 the half size is 0.5 * 4 = 2, in the same units as
                // the scaled position it is compared with.
                glUniform3f(prog.uniform("uObjHalf"), half.x, half.y, half.z);
                auto side = [&](uint8_t bit) { return (item.closedSides & bit) ? 1.0f : 0.0f; };
                glUniform3f(prog.uniform("uClosedLo"), side(kRimMinX), side(kRimMinY), side(kRimMinZ));
                glUniform3f(prog.uniform("uClosedHi"), side(kRimMaxX), side(kRimMaxY), side(kRimMaxZ));
            }
        }
        if (sd.boxMapped && rim) {
            Color ec = item.material->getColor("_EdgeColor");
            // A material without an edge colour gets alpha 0, which makes the rim invisible.
            glUniform4f(prog.uniform("uEdgeColor"), ec.r, ec.g, ec.b,
                        item.material->hasProperty("_EdgeColor") ? ec.a : 0.0f);
            const float width = item.material->getFloat("_EdgeWidth");
            // For a width of 0.5 the rim is solid up to 0.3 from the edge and gone at 0.5. The
            // shader divides by the difference of the two, which is above zero because rim
            // requires a positive width.
            glUniform2f(prog.uniform("uRimRamp"), 0.6f * width, width);
        }
        Color c = item.material->color();
        glUniform4f(prog.uniform("uColor"), c.r, c.g, c.b, c.a);
        glm::vec2 s = item.material->mainTextureScale(), o = item.material->mainTextureOffset();
        glUniform4f(prog.uniform("uMainTexST"), s.x, s.y, o.x, o.y);
        // Without a texture the chosen program does not sample, so whatever is bound can stay.
        if (mainTex) state_.bindTexture(0, textureFor(mainTex));
        MeshEntry& m = meshFor(item.mesh);
        // The ranges are known once meshFor has run. A submesh index outside them is skipped.
        if (item.subMesh < 0 || static_cast<size_t>(item.subMesh) >= m.ranges.size()) continue;
        auto [first, count] = m.ranges[static_cast<size_t>(item.subMesh)];
        if (count == 0) continue;
        state_.bindVertexArray(m.vao);
        // With a bound element buffer the last argument is an offset in bytes: a range starting at
        // index 36 begins at byte 144.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * sizeof(uint32_t)));
    }
    // No blended item came up, so the sky has not been drawn yet.
    if (!skyDrawn) drawSky(pass);
    // With no vertex array bound, later element buffer bindings cannot alter the last mesh's.
    state_.bindVertexArray(0);
    state_.depthMask(true);
    state_.set(GlStateCache::Blend, false);
}

void GlBackend::blurInto(const CameraPass& pass, int vx, int vy, int vw, int vh) {
    // Draw the camera into its own target, blur back and forth, then copy the
    // result into the visible part of the viewport.
    blurA_.ensure(width_, height_, true);
    // Both targets have the frame's size, so viewport coordinates and blits need no conversion.
    // Only the first gets depth, as the blur steps just draw one triangle.
    blurB_.ensure(width_, height_, false);
    state_.forget();  // making a target binds its texture
    blurA_.bind();
    glViewport(pass.x, pass.y, pass.width, pass.height);
    state_.set(GlStateCache::ScissorTest, true);
    // The scissor stays on through the blur steps too, limiting their work to the visible part.
    glScissor(vx, vy, vw, vh);
    if (pass.clearColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
    } else {
        // Without a clear the camera draws over what the frame holds: start from it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, blurA_.framebuffer());
        glBlitFramebuffer(vx, vy, vx + vw, vy + vh, vx, vy, vx + vw, vy + vh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // The blit needed separate read and draw bindings; drawing continues in the blur target.
        blurA_.bind();
    }
    state_.depthMask(true);
    // Depth is cleared whatever the pass asks for, since this target's depth holds nothing of the
    // current frame.
    glClear((pass.clearColor ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT);
    drawItems(pass);

    state_.set(GlStateCache::DepthTest, false);
    state_.set(GlStateCache::CullFace, false);
    state_.set(GlStateCache::Blend, false);
    state_.useProgram(blurProgram_->id());
    glUniform1i(blurProgram_->uniform("uTex"), 0);
    glUniform2f(blurProgram_->uniform("uTexel"), 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
    state_.bindVertexArray(emptyVao_);
    glViewport(0, 0, width_, height_);
    // The targets swap after each step, so src holds the newest picture when the loop ends. Three
    // iterations go A to B, B to A, A to B, and src is then B; the copy below works for odd and
    // even counts alike.
    GlRenderTarget* src = &blurA_;
    GlRenderTarget* dst = &blurB_;
    for (int i = 0; i < pass.blur.iterations; ++i) {
        dst->bind();
        state_.bindTexture(0, src->colorTexture());
        // The shader adds 0.5, so with a spread of 1 the taps lie 0.5, 1.5 and 2.5 texels out in
        // the first three steps.
        glUniform1f(blurProgram_->uniform("uOffset"), static_cast<float>(i) * pass.blur.spread);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        std::swap(src, dst);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_);
    state_.set(GlStateCache::ScissorTest, false);
    glBlitFramebuffer(vx, vy, vx + vw, vy + vh, vx, vy, vx + vw, vy + vh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Puts both bindings back on the frame's target for whatever is drawn next.
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    state_.bindVertexArray(0);
}

// Uploads ahead of use, so the first draw with these textures does not pay for it. The returned
// names are not needed because the cache keeps them.
void GlBackend::preloadTextures(const std::vector<std::shared_ptr<const Texture2D>>& textures) {
    for (const auto& t : textures) textureFor(t);
}

void GlBackend::drawSprites(const std::vector<SpriteQuad>& quads) {
    // Reset before the early return, so a call without quads counts zero draws.
    spriteDraws_ = 0;
    if (quads.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, width_, height_);
    state_.set(GlStateCache::DepthTest, false);
    state_.set(GlStateCache::CullFace, false);
    state_.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    state_.useProgram(spriteProgram_->id());
    // Maps pixels to clip space with the origin at the lower left. On an 800 pixel wide target x =
    // 0 gives -1, 400 gives 0 and 800 gives 1.
    glm::mat4 proj(1.0f);
    proj[0][0] = 2.0f / static_cast<float>(width_);
    proj[1][1] = 2.0f / static_cast<float>(height_);
    proj[3][0] = -1.0f;
    proj[3][1] = -1.0f;
    glUniformMatrix4fv(spriteProgram_->uniform("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
    glUniform1i(spriteProgram_->uniform("uTex"), 0);
    state_.bindVertexArray(spriteVao_);
    state_.bindArrayBuffer(spriteVbo_);
    // Few draws for the frame's quads (SpriteRuns), their vertices sent in one upload.
    const std::vector<SpriteRun> runs = SpriteRuns(quads);
    std::vector<float> data;
    data.reserve(quads.size() * 6 * kFloatsPerVertex);
    for (const SpriteRun& run : runs)
        for (uint32_t k : run.quads) {
            const auto& q = quads[k];
            // Two triangles that share a diagonal, written out as six vertices because sprites use
            // no index buffer.
            const float corners[6][4] = {{q.x0, q.y0, q.u0, q.v0}, {q.x1, q.y0, q.u1, q.v0}, {q.x1, q.y1, q.u1, q.v1},
                                         {q.x0, q.y0, q.u0, q.v0}, {q.x1, q.y1, q.u1, q.v1}, {q.x0, q.y1, q.u0, q.v1}};
            for (const auto& c : corners)
                data.insert(data.end(), {c[0], c[1], 0.0f, 0.0f, 0.0f, 1.0f, c[2], c[3], q.color.r, q.color.g,
                                         q.color.b, q.color.a});
        }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    // The vertices were written run by run, so each run is one contiguous stretch. Runs of 3 and 2
    // quads draw 18 vertices from 0, then 12 from 18.
    GLint first = 0;
    for (const SpriteRun& run : runs) {
        // Opaque runs write their colour as it is: blending a colour of alpha 1 over anything gives that colour.
        state_.set(GlStateCache::Blend, !run.opaque);
        // One texture serves the whole run, so its first quad can speak for the rest.
        state_.bindTexture(0, textureFor(quads[run.quads.front()].texture));
        const auto count = static_cast<GLsizei>(run.quads.size() * 6);
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
        ++spriteDraws_;
    }
    state_.bindVertexArray(0);
    state_.set(GlStateCache::Blend, false);
}

void GlBackend::endFrame() {
    // Read before the swap, after which the back buffer's contents are undefined. The flag is
    // cleared, so one request captures one frame.
    if (captureNext_) {
        captureNext_ = false;
        readTarget(captured_, capturedWidth_, capturedHeight_);
    }
    if (desc_.present)
        window_->swap();
    else
        glFlush();
    // Dead entries may wait for a sweep: meshFor and textureFor check the owner and do not mistake
    // them for a new object at the same address.
    if (frameNumber_ % 120 == 0) sweep();
    if (GLenum err = glGetError(); err != GL_NO_ERROR) Log::warn("render", "GL error 0x" + std::to_string(err));
}

// Frees the GL objects of meshes and textures that no longer exist.
void GlBackend::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            // GL may hand out a deleted name again. Unless state_ hears of the deletion, it could
            // take the new object for the one it remembers as bound.
            state_.deletedVertexArray(it->second.vao);
            state_.deletedBuffer(it->second.vbo);
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            state_.deletedTexture(it->second.id);
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Copies the current target as RGBA bytes, with rows from the bottom as GL delivers them.
void GlBackend::readTarget(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = width_;
    height = height_;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
    // GL_BACK names a buffer of the window and is not valid for a framebuffer object.
    if (target_ == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

// Returns false, leaving the outputs alone, when there is nothing to read. Off screen it reads the
// target as it stands; with a window it returns the last captured frame, which stays available for
// further calls.
bool GlBackend::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!desc_.present) {
        // The off-screen target is first made by beginFrame.
        if (!frame_.framebuffer()) return false;
        readTarget(rgba, width, height);
        return true;
    }
    // The window's frame is gone once swapped: only a captured one can be read.
    if (captured_.empty()) return false;
    rgba = captured_;
    width = capturedWidth_;
    height = capturedHeight_;
    return true;
}

}  // namespace eng
