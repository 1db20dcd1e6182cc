// Loaders for the renderer's resource types:
//   Texture2D  .png .jpg .tga .bmp
//   Material   .mat.json   { "shader": "Diffuse", "color": [r, g, b, a],
//                            "mainTexture": "Textures/Wood", "mainTextureScale": [x, y],
//                            "mainTextureOffset": [x, y], "renderQueue": 3000,
//                            "floats": {name: v}, "colors": {name: [r, g, b, a]},
//                            "vectors": {name: [x, y, z, w]}, "textures": {name: path} }
//   Mesh       .mesh.json  { "primitive": "cube|sphere|capsule|cylinder|plane|quad" }
//              .gltf .glb  the file's first mesh
//   Model      .gltf .glb  the whole file
//   Font       .ttf
// Unknown keys and bad values are errors naming the file, the key and the value.
#include <fstream>
#include <iterator>

#include "engine/DataJson.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Model.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture2D.h"

namespace eng {
namespace {

// Reads the whole file into memory for the decoders that work on bytes. Only a failed open throws
// here. An empty file gives an empty vector, and it is left to the decoder to judge that.
std::vector<uint8_t> readBytes(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    if (!in) throw DataError(f.string() + ": cannot read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Shared exit for a bad value. It throws on each call, and the noreturn mark lets callers go on as
// if the check had passed, with no return after it.
[[noreturn]] void bad(const std::filesystem::path& f, const std::string& key, const Json& v, const std::string& what) {
    throw DataError(f.string() + ": \"" + key + "\" = " + DataJson::Excerpt(v) + ": " + what);
}

// Checks for an array of exactly n numbers and converts them, so callers may index 0 to n-1
// without a further test. JSON integers pass as well as decimals: [1, 0.5] with n = 2 gives {1.0,
// 0.5}.
std::vector<float> numbers(const std::filesystem::path& f, const std::string& key, const Json& v, size_t n) {
    if (!v.is_array() || v.size() != n) bad(f, key, v, "expected " + std::to_string(n) + " numbers");
    std::vector<float> out;
    for (const auto& x : v) {
        // The error shows the whole array v, not the single element, so that the reader can find
        // it in the file.
        if (!x.is_number()) bad(f, key, v, "expected " + std::to_string(n) + " numbers");
        out.push_back(x.get<float>());
    }
    return out;
}

// Alpha may be left out: [1, 0.5, 0] becomes (1, 0.5, 0, 1), while four numbers are taken as they
// are.
Color colorOf(const std::filesystem::path& f, const std::string& key, const Json& v) {
    // Any value that is not an array of three is checked against four, so a two-number array or a
    // string fails with "expected 4 numbers". The is_array test comes first because a JSON object
    // can have size 3 too.
    auto c = numbers(f, key, v, v.is_array() && v.size() == 3 ? 3 : 4);
    return {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
}

// Loads a texture through Resources, so a material names it by resource path and not by a path
// relative to its own file. The result is never null: each failure ends in bad().
std::shared_ptr<Texture2D> textureAt(const std::filesystem::path& f, const std::string& key, const Json& v) {
    if (!v.is_string()) bad(f, key, v, "expected a texture path");
    std::shared_ptr<Texture2D> t;
    // A failed load is reported again under the material's file and key, with the inner message
    // kept at the end. Without this the error would not say which material asked for the texture.
    try {
        t = std::dynamic_pointer_cast<Texture2D>(Resources::LoadOrThrow(v.get<std::string>(), Texture2D::StaticType()));
    } catch (const std::exception& e) {
        bad(f, key, v, e.what());
    }
    // Also reached when the loaded asset is of another type, since the dynamic cast then gives
    // null.
    if (!t) bad(f, key, v, "no texture at this path");
    return t;
}

// Applies each key to a new Material as it is met. Keys left out keep the Material's own defaults,
// so an empty object is valid. The first bad key throws, and the partly filled material is dropped
// with it.
std::shared_ptr<Asset> loadMaterial(const std::filesystem::path& f) {
    Json j = DataJson::ReadFile(f);
    if (!j.is_object()) throw DataError(f.string() + ": a material is one JSON object");
    auto m = std::make_shared<Material>();
    for (auto& [key, v] : j.items()) {
        if (key == "shader") {
            if (!v.is_string()) bad(f, key, v, "expected a shader name");
            // Looked up by name while loading, so a misspelt shader fails here and not at the
            // first draw.
            auto s = Shader::find(v.get<std::string>());
            if (!s) bad(f, key, v, "no such shader");
            m->setShader(s);
        } else if (key == "color") {
            m->setColor(colorOf(f, key, v));
        } else if (key == "mainTexture") {
            m->setMainTexture(textureAt(f, key, v));
        } else if (key == "mainTextureScale") {
            auto s = numbers(f, key, v, 2);
            m->setMainTextureScale({s[0], s[1]});
        } else if (key == "mainTextureOffset") {
            auto s = numbers(f, key, v, 2);
            m->setMainTextureOffset({s[0], s[1]});
        } else if (key == "renderQueue") {
            // The integer test runs first, so get<int>() is not tried on a string or an object.
            // Both ends are allowed. A value written as 3000.0 is a JSON float and is refused.
            if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 5000) bad(f, key, v, "expected 0 to 5000");
            m->setRenderQueue(v.get<int>());
        } else if (key == "floats" || key == "colors" || key == "vectors" || key == "textures") {
            if (!v.is_object()) bad(f, key, v, "expected an object of named values");
            for (auto& [name, x] : v.items()) {
                // Errors inside a group name the full path, for example "floats._EdgeWidth", while
                // the material itself gets the bare name.
                std::string k = key + "." + name;
                if (key == "floats") {
                    if (!x.is_number()) bad(f, k, x, "expected a number");
                    m->setFloat(name, x.get<float>());
                } else if (key == "colors") {
                    m->setColor(name, colorOf(f, k, x));
                } else if (key == "vectors") {
                    auto q = numbers(f, k, x, 4);
                    m->setVector(name, {q[0], q[1], q[2], q[3]});
                } else {
                    m->setTexture(name, textureAt(f, k, x));
                }
            }
        } else {
            bad(f, key, v, "unknown key");
        }
    }
    return m;
}

// Serves two kinds of file: a .mesh.json names a built-in primitive, and everything else goes to
// the glTF loader.
std::shared_ptr<Asset> loadMesh(const std::filesystem::path& f) {
    std::string name = f.filename().string();
    // ".mesh.json" is 10 characters long, so the size test asks for at least one character before
    // it: "a.mesh.json" has 11 and passes.
    if (name.size() > 10 && name.ends_with(".mesh.json")) {
        Json j = DataJson::ReadFile(f);
        if (!j.is_object()) throw DataError(f.string() + ": a mesh file is one JSON object");
        // Stays empty when the object has no "primitive" key. It then matches no name below and
        // ends in the same error as an unknown primitive, with a null value in the message.
        std::string primitive;
        for (auto& [key, v] : j.items()) {
            if (key != "primitive") bad(f, key, v, "unknown key");
            if (!v.is_string()) bad(f, key, v, "expected a primitive name");
            primitive = v.get<std::string>();
        }
        std::shared_ptr<Mesh> m;
        if (primitive == "cube")
            m = MeshPrimitives::box();
        else if (primitive == "sphere")
            m = MeshPrimitives::sphere();
        else if (primitive == "capsule")
            m = MeshPrimitives::capsule();
        else if (primitive == "cylinder")
            m = MeshPrimitives::cylinder();
        else if (primitive == "plane")
            m = MeshPrimitives::plane();
        else if (primitive == "quad")
            m = MeshPrimitives::quad();
        else
            bad(f, "primitive", j.value("primitive", Json()),
                "expected cube, sphere, capsule, cylinder, plane or quad");
        return m;
    }
    GltfModel model;
    // The glTF loader's runtime errors are turned into DataError, the type the other failures here
    // use. Its message is passed on unchanged.
    try {
        model = GltfLoader::load(f);
    } catch (const std::runtime_error& e) {
        throw DataError(e.what());
    }
    // Tested before the index below, since a valid glTF file may hold no mesh at all.
    if (model.meshes.empty()) throw DataError(f.string() + ": holds no mesh");
    return model.meshes[0];
}

// Has no state. Its constructor exists to run the registrations, each tying an asset type and its
// file extensions to a loading function.
struct RenderLoaders {
    RenderLoaders() {
        // readBytes throws DataError itself, while the catch turns the decoder's runtime errors
        // into the same type. The file name is passed to decode along with the bytes, which carry
        // no name of their own.
        Resources::RegisterLoader(Texture2D::StaticType(), {".png", ".jpg", ".jpeg", ".tga", ".bmp"},
                                  [](const std::filesystem::path& f) {
                                      try {
                                          auto tex = Texture2D::decode(readBytes(f), f.string());
                                          tex->setSourceFile(f);
                                          // The cast to Asset gives the lambda the same return
                                          // type as loadMaterial and loadMesh.
                                          return std::static_pointer_cast<Asset>(tex);
                                      } catch (const std::runtime_error& e) {
                                          throw DataError(e.what());
                                      }
                                  });
        Resources::RegisterLoader(Material::StaticType(), {".mat.json"}, loadMaterial);
        Resources::RegisterLoader(Mesh::StaticType(), {".mesh.json", ".gltf", ".glb"}, loadMesh);
        // .gltf and .glb are registered for Mesh as well. The asset type tells the two apart: as a
        // Mesh the file yields its first mesh, as a Model all of its data.
        Resources::RegisterLoader(Model::StaticType(), {".gltf", ".glb"}, [](const std::filesystem::path& f) {
            auto m = std::make_shared<Model>();
            try {
                m->setData(GltfLoader::load(f));
            } catch (const std::runtime_error& e) {
                throw DataError(e.what());
            }
            return std::static_pointer_cast<Asset>(m);
        });
        Resources::RegisterLoader(Font::StaticType(), {".ttf"}, [](const std::filesystem::path& f) {
            try {
                return std::static_pointer_cast<Asset>(Font::fromTtf(readBytes(f), f.string()));
            } catch (const std::runtime_error& e) {
                throw DataError(e.what());
            }
        });
    }
};
// Constructed during static initialisation, so the loaders are registered without a call from
// elsewhere. That depends on this object file being linked into the program.
const RenderLoaders g_renderLoaders;

}  // namespace
}  // namespace eng
