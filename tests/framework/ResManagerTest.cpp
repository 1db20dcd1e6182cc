/*
 * Pins down how assets are found by path and type, how templates become scene objects, how other
 * assets are copied and when cached ones are released. Two registered component types serve the
 * lookups: CrateTag is on the sample crate template and Other is not, so both a hit and a miss can
 * be seen. Failures come in two forms that the tests keep apart: a null result for a wrong type,
 * and an exception for a template that is missing or malformed.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "framework/res/ResManager.h"
#include "tests/framework/FrameworkFixture.h"

namespace fwtest {

// The weight defaults to 0 while the crate template gives 3, so reading 3 proves that the
// template's data was applied.
class CrateTag : public eng::Component {
    ENG_OBJECT(CrateTag, eng::Component)
    int weight = 0;
};

class Other : public eng::Component {
    ENG_OBJECT(Other, eng::Component)
};

}  // namespace fwtest

// ENG_FIELD makes `weight` a key that template data may set.
ENG_REGISTER(fwtest::CrateTag) { ENG_FIELD(weight); }
ENG_REGISTER(fwtest::Other) {}

namespace {

using Qv::Res::ResManager;

class ResManagerTest : public fwtest::FrameworkFixture {};

TEST_F(ResManagerTest, LoadByPathAndType) {
    auto any = ResManager::Load("Texts/greeting");
    ASSERT_TRUE(any);
    // The untyped load returns a base pointer; the cast checks that the object behind it has the
    // real type.
    EXPECT_NE(std::dynamic_pointer_cast<eng::TextAsset>(any), nullptr);
    ASSERT_TRUE(ResManager::Load<eng::TextAsset>("Texts/greeting"));
    EXPECT_EQ(ResManager::Load<eng::TextAsset>("Texts/greeting")->text(), "hello\n");
    EXPECT_EQ(ResManager::Load<eng::Template>("Texts/greeting"), nullptr) << "another type: none";
    EXPECT_EQ(ResManager::Load("Texts/absent"), nullptr);
    EXPECT_TRUE(ResManager::Load<eng::Template>("Samples/crate"));
}

TEST_F(ResManagerTest, InstantiateCopiesTemplatesIntoTheScene) {
    eng::GameObject* crate = ResManager::Instantiate("Samples/crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->scene(), engine.activeScene());
    EXPECT_EQ(crate->name(), "Crate(Clone)");
    EXPECT_NE(crate->transform()->Find("Lid"), nullptr);

    EXPECT_NE(ResManager::Instantiate<eng::GameObject>("Samples/crate"), nullptr);
    const size_t before = engine.activeScene()->GetRootGameObjects().size();
    // The copy is made before the type is checked, so a null result still leaves a new root object
    // behind. InstantiateComponent is the call for reaching a component of the copy.
    EXPECT_EQ(ResManager::Instantiate<fwtest::CrateTag>("Samples/crate"), nullptr) << "the copy is a scene object, not a T";
    EXPECT_EQ(engine.activeScene()->GetRootGameObjects().size(), before + 1) << "and it stays in the scene";

    fwtest::CrateTag* tag = ResManager::InstantiateComponent<fwtest::CrateTag>("Samples/crate");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->weight, 3);
    EXPECT_EQ(ResManager::InstantiateComponent<fwtest::Other>("Samples/crate"), nullptr);
}

TEST_F(ResManagerTest, MissingOrBadTemplatesFailWithTheEnginesError) {
    // Written as try and catch because the message matters too: it must contain the path that was
    // asked for.
    try {
        ResManager::Instantiate("Samples/nothing");
        ADD_FAILURE() << "a missing template was copied";
    } catch (const eng::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("Samples/nothing"), std::string::npos) << e.what();
    }
    try {
        ResManager::Instantiate("Samples/broken");
        ADD_FAILURE() << "a bad template was copied";
    } catch (const eng::DataError& e) {
        // The spelling is the bad key as it stands in the data; the error has to quote it so the
        // author of the template can find it.
        EXPECT_NE(std::string(e.what()).find("wieght"), std::string::npos) << e.what();
    }
    // The template itself loads, so the error is invalid_argument and not DataError.
    EXPECT_THROW(ResManager::Instantiate<eng::Template>("Samples/crate"), std::invalid_argument) << "no copy function for templates as assets";
}

TEST_F(ResManagerTest, AssetsCopyThroughTheirRegisteredFunction) {
    // The function is registered under TextAsset's own type, which is what makes the static_cast
    // valid. It copies only the text; the "(Clone)" name checked below is given by Instantiate.
    ResManager::RegisterCopy(eng::TextAsset::StaticType(), [](const eng::Asset& a) {
        auto copy = std::make_shared<eng::TextAsset>();
        copy->setText(static_cast<const eng::TextAsset&>(a).text());
        return copy;
    });
    auto copy = ResManager::Instantiate<eng::TextAsset>("Texts/greeting");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text(), "hello\n");
    EXPECT_NE(copy, ResManager::Load<eng::TextAsset>("Texts/greeting")) << "a new object";
    EXPECT_EQ(copy->name(), "greeting(Clone)");
}

TEST_F(ResManagerTest, UnloadReleasesOnlyWhatNothingHolds) {
    auto held = ResManager::Load<eng::TextAsset>("Texts/greeting");
    auto mine = ResManager::Load("Samples/crate");
    ASSERT_TRUE(held && mine);
    // Unload takes the pointer by reference and clears it, so the caller's own hold does not keep
    // the asset alive. Two cached assets become one.
    ResManager::Unload(mine);
    EXPECT_FALSE(mine);
    EXPECT_EQ(eng::Resources::cachedCount(), 1u) << "the template went, the held text stayed";
    std::shared_ptr<eng::Asset> other = held;
    // `held` still shares the asset, so giving up `other` must not destroy it.
    ResManager::Unload(other);
    EXPECT_EQ(held->text(), "hello\n") << "still held elsewhere: not pulled away";
    // With the last outside holder gone, nothing keeps the text in use and the cache can drop to
    // zero.
    held.reset();
    ResManager::UnloadUnusedAssets();
    EXPECT_EQ(eng::Resources::cachedCount(), 0u);
}

}  // namespace
