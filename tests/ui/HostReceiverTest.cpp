// The level scenes carry the object the host addresses, so a purchase or a video
// completed during play reaches the profile.
#include "engine/host/ScriptedHost.h"
#include "profile/host/testAndroid.h"
#include "tests/ui/HudFixture.h"

namespace {

using Corvel::Constant::MyEnvironment;

class HostReceiverTest : public HudTest {};

TEST_F(HostReceiverTest, EveryLevelSceneTakesTheHostsMessages) {
    for (const char* scene : {"Playing", "Playing_low", "Endless", "Noviceguidance"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        const int before = MyEnvironment::GetInstance().Diamond();
        ASSERT_TRUE(testAndroid::purchase(3));
        eng::ScriptedHost::inject("AndroidReceiver", "Purchase", "3");
        run().Step(1);
        EXPECT_EQ(MyEnvironment::GetInstance().Diamond(), before + 120);
    }
}

}  // namespace
