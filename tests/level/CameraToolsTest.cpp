// The camera switcher keeps the named camera active and leaves ignored ones alone.
#include "engine/render/Camera.h"
#include "level/camera/CameraSwitcher.h"
#include "tests/level/LevelFixture.h"

namespace {

class CameraToolsTest : public LevelTest {};

TEST_F(CameraToolsTest, SwitchActivatesByNameAndSkipsIgnoredCameras) {
    Open("Playing");
    auto* sw = (new eng::GameObject("Switcher"))->AddComponent<CameraSwitcher>();
    std::vector<eng::GameObject*> cams;
    for (const char* n : {"A", "B", "Pinned"}) {
        auto* o = new eng::GameObject(n);
        o->AddComponent<eng::Camera>();
        sw->cameras.emplace_back(o);
        cams.push_back(o);
    }
    sw->ignoreCameras.emplace_back(cams[2]->GetComponent<eng::Camera>());
    // Starts switched off, so the later Switch to its own name would show if the ignore list were
    // not obeyed.
    cams[2]->SetActive(false);

    sw->Switch("B");
    EXPECT_FALSE(cams[0]->activeSelf());
    EXPECT_TRUE(cams[1]->activeSelf());
    EXPECT_FALSE(cams[2]->activeSelf());
    // B goes off although no camera takes its place, so a Switch to an ignored or unmatched name
    // can leave none of the listed cameras active.
    sw->Switch("Pinned");  // ignored: keeps its state, and no other matches
    EXPECT_FALSE(cams[0]->activeSelf());
    EXPECT_FALSE(cams[1]->activeSelf());
    EXPECT_FALSE(cams[2]->activeSelf());
    // Active sets the state it is given, by name or by camera. Given the camera, it turns on even
    // the ignored one.
    sw->Active("A", true);
    EXPECT_TRUE(cams[0]->activeSelf());
    EXPECT_FALSE(cams[1]->activeSelf());
    sw->Active(cams[2]->GetComponent<eng::Camera>(), true);
    EXPECT_TRUE(cams[2]->activeSelf());
}

}  // namespace
