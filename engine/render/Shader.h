#pragma once
// A shader as materials see it: a name and the fixed state it draws with. The GL
// backend builds one program per shader from the flags; the headless backend
// never does, so materials and shaders work the same without a GPU.
#include <memory>
#include <string>

namespace eng {

enum class BlendMode { Opaque, AlphaBlend, Additive };

struct ShaderDesc {
    std::string name;
    bool lit = false;          // one directional light plus ambient
    bool textured = false;     // samples _MainTex (white when unset) with its scale and offset
    bool vertexColor = false;  // multiplies by the mesh colours
    // Texture coordinates from the object's position in world units (the mesh's
    // position times the object's scale) on the plane facing the surface: one
    // texel density on pieces of any size. "_MainTex" scale is tiles per unit.
    // "_EdgeWidth" (units) and "_EdgeColor" (alpha: strength) band a box's rims.
    bool boxMapped = false;
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    bool zTest = true;
    bool cullBack = true;
    // Draw order inside a camera: opaque 2000 before transparent 3000.
    int queue = 2000;
};

class Shader {
public:
    explicit Shader(ShaderDesc desc) : desc_(std::move(desc)) {}

    // The registered shader of that name, or null (materials then log and keep
    // their shader).
    static std::shared_ptr<Shader> find(const std::string& name);

    const std::string& name() const { return desc_.name; }
    const ShaderDesc& desc() const { return desc_; }
    int renderQueue() const { return desc_.queue; }
    bool transparent() const { return desc_.blend != BlendMode::Opaque; }

private:
    ShaderDesc desc_;
};

}  // namespace eng
