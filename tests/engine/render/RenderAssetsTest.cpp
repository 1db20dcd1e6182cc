/*
 * Loads materials, textures, meshes, fonts and models through the resource system and checks both
 * the objects and the errors. Most tests write their files into a scratch asset root, then load
 * them by a path without its extension, with the requested type deciding what is built.
 * LoadOrThrow reports a bad file as a DataError, while Load logs it and returns null. Since loaded
 * assets are cached, the cache is cleared whenever the root or a file's content changes under the
 * same name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/Roots.h"

namespace {

namespace fs = std::filesystem;

// Resources from a scratch asset root, put back afterwards.
class RenderAssetsTest : public rendertest::RenderFixture {
protected:
    // The old root is saved before it is replaced, and files left by an earlier run are removed
    // first. The cache is emptied after the switch so that nothing loaded from the old root can
    // answer for a scratch path. Every test then starts with a 2x2 picture whose pixel (0, 0) is
    // red.
    void SetUp() override {
        saved_ = eng::Paths::assetRoot();
        root_ = td::test::scratchDir("render-assets");
        fs::remove_all(root_);
        fs::create_directories(root_ / "Resources" / "Textures");
        eng::Paths::setAssetRoot(root_);
        eng::Resources::ClearCache();
        eng::Texture2D t(2, 2);
        t.setPixel(0, 0, {1, 0, 0, 1});
        auto png = t.encodeToPng();
        write("Textures/Red.png", std::string(png.begin(), png.end()));
    }
    void TearDown() override {
        // Drops the scratch assets so that later tests cannot be handed them under the same paths.
        eng::Resources::ClearCache();
        eng::Paths::setAssetRoot(saved_);
        fs::remove_all(root_);
    }
    // Takes a path below Resources and creates the folders it needs. Binary mode keeps picture
    // bytes unchanged, and the temporary stream closes at the end of its statement, so the file is
    // complete before anything loads it.
    void write(const std::string& rel, const std::string& text) {
        fs::path f = root_ / "Resources" / rel;
        fs::create_directories(f.parent_path());
        std::ofstream(f, std::ios::binary) << text;
    }
    fs::path saved_, root_;
};

TEST_F(RenderAssetsTest, MaterialFilesSetShaderParametersAndTextures) {
    write("Mats/Glow.mat.json",
          R"({"shader": "Particles/Additive", "color": [1, 0.5, 0, 1], "mainTexture": "Textures/Red",
        "mainTextureScale": [2, 2], "mainTextureOffset": [0.5, 0], "floats": {"_Speed": 3},
        "vectors": {"left_brow": [1, 2, 3, 0]}, "renderQueue": 3100})");
    auto m = eng::Resources::Load<eng::Material>("Mats/Glow");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader()->name(), "Particles/Additive");
    EXPECT_EQ(m->color(), (eng::Color{1, 0.5f, 0, 1}));
    ASSERT_TRUE(m->mainTexture());
    EXPECT_EQ(m->mainTexture()->getPixel(0, 0), (eng::Color{1, 0, 0, 1}));
    // Loading the path again yields the very same object the material holds; the comparison is of
    // pointers, not of pixels.
    EXPECT_EQ(m->mainTexture(), eng::Resources::Load<eng::Texture2D>("Textures/Red")) << "textures are shared";
    EXPECT_EQ(m->mainTextureScale(), glm::vec2(2, 2));
    EXPECT_EQ(m->getFloat("_Speed"), 3.0f);
    EXPECT_EQ(m->getVector("left_brow"), glm::vec4(1, 2, 3, 0));
    // The file's own number wins over the queue that would come from the shader.
    EXPECT_EQ(m->renderQueue(), 3100);
}

TEST_F(RenderAssetsTest, BadFilesNameFileKeyAndValue) {
    struct Case {
        std::string file, text, fragments[2];
    };
    const Case cases[] = {
        {"Mats/A.mat.json", R"({"colour": [1, 0, 0, 1]})", {"A.mat.json", "colour"}},
        {"Mats/B.mat.json", R"({"shader": "Bumpy"})", {"B.mat.json", "Bumpy"}},
        {"Mats/C.mat.json", R"({"color": [1, 0]})", {"C.mat.json", "color"}},
        {"Mats/D.mat.json", R"({"mainTexture": "Textures/Nope"})", {"D.mat.json", "Textures/Nope"}},
        {"Mats/E.mat.json", R"({"floats": {"_X": "a"}})", {"E.mat.json", "floats._X"}},
        {"Meshes/F.mesh.json", R"({"primitive": "donut"})", {"F.mesh.json", "donut"}},
        {"Textures/G.png", "not a picture", {"G.png", "not a readable image"}},
        {"Fonts/H.ttf", "not a font", {"H.ttf", "TrueType"}},
    };
    for (const auto& c : cases) {
        write(c.file, c.text);
        // Cuts at the first dot, so Mats/A.mat.json is loaded as Mats/A. This only works while no
        // folder name in the table contains a dot.
        std::string path = c.file.substr(0, c.file.find('.'));
        // The path no longer says what kind of file it was, so the type is chosen from the full
        // name. Whatever is not a mesh, picture or font is a material.
        const eng::TypeInfo& type = c.file.ends_with(".mesh.json") ? eng::Mesh::StaticType()
                                    : c.file.ends_with(".png")     ? eng::Texture2D::StaticType()
                                    : c.file.ends_with(".ttf")     ? eng::Font::StaticType()
                                                                   : eng::Material::StaticType();
        try {
            eng::Resources::LoadOrThrow(path, type);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const eng::DataError& e) {
            // The first fragment is the file name, the second the key, value or reason. Nested
            // keys are joined with a dot, as in floats._X.
            for (const auto& f : c.fragments) EXPECT_NE(std::string(e.what()).find(f), std::string::npos) << e.what();
        }
        // Created after the throwing load, so it holds only what Load itself logs.
        eng::LogCapture log;
        EXPECT_EQ(eng::Resources::Load(path, type), nullptr) << "the safe fallback";
        EXPECT_TRUE(log.contains(c.fragments[0]));
    }
}

// Sampling settings beside a picture: taken when present, bilinear and repeating
// when not, and a bad one names its file, key and value.
TEST_F(RenderAssetsTest, TextureSettingsBesideAPictureSetItsSampling) {
    // Written before the picture is first loaded in this test; a texture already in the cache
    // would not pick the settings up.
    write("Textures/Red.texture.json", R"({"filterMode": "trilinear", "wrapMode": "clamp"})");
    auto red = eng::Resources::Load<eng::Texture2D>("Textures/Red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->filterMode(), eng::FilterMode::Trilinear);
    EXPECT_EQ(red->wrapMode(), eng::TextureWrapMode::Clamp);
    EXPECT_TRUE(red->mipmaps());

    // A picture known to be readable is reused below, so in the bad cases only the settings can be
    // at fault.
    auto png = red->encodeToPng();
    write("Textures/Plain.png", std::string(png.begin(), png.end()));
    auto plain = eng::Resources::Load<eng::Texture2D>("Textures/Plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->filterMode(), eng::FilterMode::Bilinear);
    EXPECT_EQ(plain->wrapMode(), eng::TextureWrapMode::Repeat);

    struct Case {
        const char* settings;
        const char* fragments[2];
    };
    const Case cases[] = {
        {R"({"filterMode": "anisotropic"})", {"filterMode", "anisotropic"}},
        {R"({"wrapMode": 2})", {"wrapMode", "2"}},
        {R"({"filter": "point"})", {"filter", "unknown key"}},
        {R"(["trilinear"])", {"one JSON object", "Bad.texture.json"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // All cases share the name Textures/Bad, so nothing from the case before may remain.
        eng::Resources::ClearCache();
        write("Textures/Bad.png", std::string(png.begin(), png.end()));
        write("Textures/Bad.texture.json", c.settings);
        try {
            eng::Resources::LoadOrThrow("Textures/Bad", eng::Texture2D::StaticType());
            ADD_FAILURE() << "loaded";
        } catch (const eng::DataError& e) {
            const std::string what = e.what();
            // The message must name the settings file, not the picture that was asked for.
            EXPECT_NE(what.find("Bad.texture.json"), std::string::npos) << what;
            for (const char* f : c.fragments) EXPECT_NE(what.find(f), std::string::npos) << what;
        }
    }
}

TEST_F(RenderAssetsTest, ModelsBuildTheirTreeWithSkinnedRenderers) {
    fs::copy_file(fs::path(TD_SOURCE_ROOT) / "tests/engine/render/data/strip_skinned.gltf",
                  root_ / "Resources" / "Strip.gltf");
    auto model = eng::Resources::Load<eng::Model>("Strip");
    ASSERT_TRUE(model);
    eng::GameObject* g = model->Instantiate();
    auto* strip = g->transform()->Find("Strip");
    ASSERT_TRUE(strip);
    auto* smr = strip->gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
    ASSERT_TRUE(smr);
    // The skin's joint list decides the order of the bones: entry 0 is the parent and entry 1 is
    // its child, tip. Vertex weights refer to these positions, so the order matters.
    ASSERT_EQ(smr->bones.size(), 2u);
    EXPECT_EQ(smr->bones[1]->gameObject()->name(), "tip");
    EXPECT_EQ(smr->bones[1]->parent(), smr->bones[0].get());
    EXPECT_EQ(smr->sharedMaterial()->color(), (eng::Color{1, 0.5f, 0.25f, 1}));
    // The same path asked for as a mesh gives the model's mesh, without the tree.
    auto mesh = eng::Resources::Load<eng::Mesh>("Strip");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 4u);
}

TEST(RenderBuiltinAssetsTest, BuiltinMeshesAndTheFontLoad) {
    for (const char* p :
         {"Builtin/Cube", "Builtin/Sphere", "Builtin/Capsule", "Builtin/Cylinder", "Builtin/Plane", "Builtin/Quad"})
        EXPECT_TRUE(eng::Resources::Load<eng::Mesh>(p)) << p;
    auto font = eng::Resources::Load<eng::Font>("Fonts/DejaVuSans");
    ASSERT_TRUE(font);
    float w = font->measure("Tumble", 24);
    // Loose bounds for six letters at size 24, about 7 to 18 units each, enough to catch a wrong
    // scale without depending on exact font metrics.
    EXPECT_GT(w, 40.0f);
    EXPECT_LT(w, 110.0f);
    EXPECT_NEAR(font->measure("AA", 24), 2 * font->measure("A", 24), 1e-3f);
    // These two bytes are the UTF-8 form of one accented e. Measured as two separate letters, the
    // text would come out far wider than a plain e.
    EXPECT_NEAR(font->measure("\xC3\xA9", 24), font->measure("e", 24), 3.0f) << "Latin-1 letters are in the atlas";
    eng::SpriteBatch batch;
    batch.DrawText(*font, "Hi there", 10, 20, 24, {1, 1, 1, 1});
    // Eight characters less one space leave seven quads.
    EXPECT_EQ(batch.quads().size(), 7u) << "one quad per visible glyph, none for the space";
    EXPECT_GE(batch.quads()[0].x0, 10.0f);
    EXPECT_GT(batch.quads()[0].y1, 20.0f) << "letters stand above the baseline";
    // This test has no fixture to tidy up after it, so it empties the cache itself.
    eng::Resources::ClearCache();
}

}  // namespace
