// The shipped rope links: a rope made of "RopeItem" and "EndItem" builds without an
// error, every link is jointed to the one above it (the first to the anchor), and
// the chain hangs together while its end sweeps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/StandardModules.h"
#include "engine/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "level/obstacles/EndRope.h"
#include "level/obstacles/RopeItem.h"
#include "level/obstacles/RopeScripte.h"

namespace {

constexpr int kLinks = 20;

class RopeLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::InstallStandardModules(engine);
        engine.NewScene("Rope");
        sink = eng::Log::addSink([this](const eng::LogLine& l) {
            if (l.level == eng::LogLevel::Error) errors += l.tag + ": " + l.text + "\n";
        });
    }
    void TearDown() override { eng::Log::removeSink(sink); }

    RopeScripte* Rope() {
        eng::GameObject* course = eng::ObjectBuilder::BuildNode(eng::Json::parse(R"({"name": "Course", "children": [
            {"name": "Anchor", "position": [0, 6, 0], "components": [{"type": "Rigidbody", "isKinematic": true}]},
            {"name": "Rope", "components": [{"type": "LineRenderer"}, {"type": "SceneDeleteTrigger", "first": true},
                                            {"type": "RopeScripte", "num": )" + std::to_string(kLinks) +
                                                                                 R"(, "time": 2, "tt": {"ref": "Anchor"}}]}]})"),
                                                                "test", nullptr);
        return course->transform()->Find("Rope")->gameObject()->GetComponent<RopeScripte>();
    }

    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.02f}};
    std::string errors;
    int sink = 0;
};

TEST_F(RopeLinkTest, TheShippedLinksMakeAJointedChainThatHangsTogetherWhileItsEndSweeps) {
    eng::Ref<RopeScripte> rope = Rope();
    engine.Step(2);
    ASSERT_TRUE(rope) << "the rope removed itself:\n" << errors;
    EXPECT_EQ(errors, "");
    ASSERT_EQ(rope->line.size(), static_cast<size_t>(kLinks));

    eng::Rigidbody* above = eng::GameObject::Find("Course/Anchor")->GetComponent<eng::Rigidbody>();
    ASSERT_TRUE(above);
    for (int i = 0; i < kLinks; ++i) {
        SCOPED_TRACE("link " + std::to_string(i));
        eng::GameObject* link = rope->line[static_cast<size_t>(i)].get();
        ASSERT_TRUE(link);
        auto* body = link->GetComponent<eng::Rigidbody>();
        auto* joint = link->GetComponent<eng::Joint>();
        ASSERT_TRUE(body && joint);
        EXPECT_EQ(joint->connectedBody(), above);
        EXPECT_TRUE(joint->isBuilt());
        EXPECT_EQ(body->isKinematic(), i == 0 || i == kLinks - 1);
        if (i < kLinks - 1) {
            auto* item = link->GetComponent<RopeItem>();
            ASSERT_TRUE(item);
            EXPECT_EQ(item->end.get(), rope->end.get());
        }
        above = body;
    }
    EXPECT_TRUE(rope->end->GetComponent<EndRope>());

    // Three seconds of sweeping: the end goes out and back, the links between stay
    // near their spacing (a joint that let go would leave a link falling away) and
    // hang between the anchor and the end.
    const float spacing = 5.0f / kLinks;
    float lo = 0, hi = 0;
    for (int frame = 0; frame < 150; ++frame) {
        engine.Step(1);
        const float x = rope->end->transform()->position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GT(hi, 2.5f);
    EXPECT_LT(lo, -0.5f);
    for (int i = 1; i < kLinks; ++i) {
        SCOPED_TRACE("link " + std::to_string(i));
        const eng::Vector3 a = rope->line[static_cast<size_t>(i - 1)]->transform()->position();
        const eng::Vector3 b = rope->line[static_cast<size_t>(i)]->transform()->position();
        ASSERT_TRUE(std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.z));
        EXPECT_LT(glm::length(b - a), spacing * 2);
        EXPECT_GT(b.y, 0.5f);
        EXPECT_LT(b.y, 6.01f);
    }
    EXPECT_EQ(errors, "");
}

}  // namespace
