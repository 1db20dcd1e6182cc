// The scene carousel, the preview slide, the level scroll arrows, the scene lock
// and the scene set when the level list starts.
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "framework/scenes/SceneManager.h"
#include "profile/info/Scene.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/chooser/GameListManager.h"
#include "ui/chooser/SceneChoose.h"
#include "ui/chooser/ScenePageList.h"
#include "ui/chooser/VexaDraggableCamera.h"
#include "ui/chooser/VexaSceneButtonListenner.h"
#include "ui/levellist/VexaLvlist.h"

using Corvel::Constant::MyEnvironment;

namespace {

// Four scene panels 1400 virtual pixels (3.89 world units) apart, listed out of
// order, and the carousel camera over them. Frames are 0.02 s.
class CarouselTest : public UiTest {
protected:
    VexaDraggableCamera* cam = nullptr;
    std::vector<int> scenes;  // scene-change events
    // Holds what the camera reports through its value callback: the panel index over the last
    // index, so index 2 of four panels arrives as 2/3.
    std::vector<float> values;

    // Builds the whole carousel while its object is inactive. Nothing in the camera runs until
    // Begin, or a test itself, activates it, so the panels, the bounds root and the chosen index
    // can all be in place first.
    void SetUp() override {
        UiTest::SetUp();
        scenes.clear();
        values.clear();
        // Registered under `this` as its key, which is how TearDown finds the listener again.
        env().onHandleAction.add(this, [this](int s) { scenes.push_back(s); });
        eng::GameObject* row = Child("Panels");
        // The position follows the scene number and not the order of creation: Scene1 sits at 0
        // and Scene4 at 3 * 1400 = 4200. Sorting by child order would therefore give a different
        // row from sorting by name.
        for (int s : {3, 1, 4, 2}) {
            eng::GameObject* p = Child("Scene" + std::to_string(s), row, {(s - 1) * 1400.0f, 0, 0});
            p->AddComponent<VexaLvlist>();
            auto* w = p->AddComponent<eng::ui::UIWidget>();
            w->width = 1280;
            w->height = 600;
        }
        eng::GameObject* c = Child("Carousel", nullptr, {0, 0, -10});
        c->SetActive(false);
        c->AddComponent<eng::ui::UICamera>();
        cam = c->AddComponent<VexaDraggableCamera>();
        cam->rootForBounds = row->transform();
        cam->add_onValuseChange([this](float v) { values.push_back(v); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does. One test
        // also calls TearDown and SetUp by hand, and a listener left behind would then record each
        // event twice.
        env().onHandleAction.remove(this);
        UiTest::TearDown();
    }
    // Wakes the camera with a chosen panel and runs its first frame.
    void Begin(int choosed) {
        // The index is zero-based, so 0 means Scene1. It has to be set before activation because
        // the first frame places the camera by it.
        cam->choosed = choosed;
        cam->gameObject()->SetActive(true);
        engine->Step(1);
    }
    // Takes a zero-based index into the camera's own panel list, which is filled only once the
    // camera has been activated.
    float panelX(int index) { return cam->widgets[static_cast<size_t>(index)]->transform()->position().x; }
    float camX() { return cam->transform()->position().x; }
    // The finger goes down, the row is dragged by `units` (world), the finger lifts.
    void Swipe(float units) {
        // One frame runs while the finger is down, so the camera sees a held press before the row
        // moves. The release is only noted here; the caller's next Step acts on it.
        cam->Press(true);
        engine->Step(1);
        eng::Transform* t = cam->transform();
        t->setPosition(t->position() + eng::Vector3{units, 0, 0});
        cam->Press(false);
    }
};

TEST_F(CarouselTest, PanelsAreIndexedByTheDigitOfTheirNames) {
    Begin(0);
    ASSERT_EQ(cam->num, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cam->widgets[static_cast<size_t>(i)]->gameObject()->name(), "Scene" + std::to_string(i + 1));
}

TEST_F(CarouselTest, FirstFrameJumpsToTheChosenPanelKeepingDepth) {
    // Read before activation, while the depth is still the one SetUp gave, so a jump that copied
    // the panel's z as well would show up.
    const float z = cam->transform()->position().z;
    Begin(2);
    EXPECT_NEAR(camX(), panelX(2), 1e-5);
    EXPECT_FLOAT_EQ(cam->transform()->position().z, z);
    ASSERT_FALSE(values.empty());
    // Panel index 2 with a last index of 3 gives 2/3, and the jump itself already reports it.
    EXPECT_FLOAT_EQ(values.front(), 2.0f / 3);
    // Showing the panel that was already chosen is not a choice, so no scene event may come from
    // the first frame.
    EXPECT_TRUE(scenes.empty());
}

TEST_F(CarouselTest, ReleaseChoosesAtMostOneNeighbourPastHalfAUnit) {
    struct Case {
        const char* what;
        // Both `from` and `to` are zero-based panel indices, while scene events and Scene() count
        // from 1. Panel index 2 is therefore announced as scene 3.
        int from;
        float drag;
        int to;
        bool written;
    };
    // Panels are 3.89 units apart and the threshold is 0.5, so a drag of 0.6 is enough to move on.
    // The 8.0 drag passes two whole panels (7.78) and still moves only from index 1 to 2. At
    // either end there is no neighbour, so the index stays.
    const std::vector<Case> cases = {
        {"0.6 right of scene 2", 1, 0.6f, 2, true},
        {"0.4 right of scene 2", 1, 0.4f, 1, false},
        {"0.6 left of scene 2", 1, -0.6f, 0, true},
        {"0.6 right of the last", 3, 0.6f, 3, false},
        {"0.6 left of the first", 0, -0.6f, 0, false},
        {"across two panels", 1, 8.0f, 2, true},
        {"a tap", 2, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the fixture for each case. The framework's own SetUp and TearDown enclose the
        // loop, so the calls stay paired.
        TearDown();
        SetUp();
        Begin(c.from);
        // Drops the value reported by the first frame, so that the size check below counts the
        // release alone.
        values.clear();
        Swipe(c.drag);
        engine->Step(1);  // the release frame chooses and starts the glide
        EXPECT_EQ(cam->choosed, c.to);
        if (c.written) {
            EXPECT_EQ(scenes, (std::vector<int>{c.to + 1}));
            EXPECT_EQ(env().Scene(), c.to + 1);
        } else {
            EXPECT_TRUE(scenes.empty());
        }
        ASSERT_EQ(values.size(), 1u);  // the glide's start tells the value, changed or not
        EXPECT_FLOAT_EQ(values[0], c.to / 3.0f);
        // A linear glide of 1 s that lands exactly on the panel.
        engine->Step(24);
        // A tap leaves the camera on its panel with no distance to cover, so only real drags can
        // be caught half way. Refused drags count too: they glide back to where they began.
        if (c.drag != 0) {
            EXPECT_GT(std::abs(camX() - panelX(c.to)), 1e-3);
        }
        // Together with the 24 frames before, this makes 50 frames of 0.02 s, exactly the 1 s of
        // the glide.
        engine->Step(26);
        EXPECT_FLOAT_EQ(camX(), panelX(c.to));
    }
}

TEST_F(CarouselTest, ClearingStartFromOutsideGlidesToTheGivenPanel) {
    Begin(0);
    // The target is set before `start` is cleared, since clearing it is what makes the next frame
    // begin a glide to the index then in `choosed`.
    cam->choosed = 3;
    cam->start = false;
    // One frame begins the glide and 50 more cover its 1 s.
    engine->Step(51);
    EXPECT_FLOAT_EQ(camX(), panelX(3));
    EXPECT_TRUE(scenes.empty());  // no choice was made: the page set the scene itself
}

TEST_F(CarouselTest, PressDuringAGlideStopsIt) {
    Begin(0);
    cam->choosed = 2;
    cam->start = false;
    engine->Step(10);
    cam->Press(true);
    // Taken straight after the press with no frame between, so even a single further step of the
    // glide would make the positions differ.
    const float held = camX();
    engine->Step(10);
    EXPECT_FLOAT_EQ(camX(), held);
}

TEST_F(CarouselTest, APanelNamedWithoutItsSceneNumberIsReported) {
    // Added before the camera is activated, because the panels are gathered and their names
    // checked during activation; the message is expected without any Step.
    Child("SceneX", cam->rootForBounds->gameObject())->AddComponent<VexaLvlist>();
    cam->gameObject()->SetActive(true);
    EXPECT_TRUE(logs.contains("must end in its scene number"));
}

class SceneChooseTest : public UiTest {
protected:
    SceneChoose* sc = nullptr;
    std::vector<eng::Camera*> cams;
    void SetUp() override {
        UiTest::SetUp();
        auto* g = new eng::GameObject("Previews");
        sc = g->AddComponent<SceneChoose>();
        // The camera list is filled after the component was added, so the layout can be checked
        // only once a frame has run. Scene s is at index s - 1.
        for (int s = 1; s <= 4; ++s) {
            auto* c = new eng::GameObject("Preview" + std::to_string(s));
            c->transform()->SetParent(g->transform(), false);
            cams.push_back(c->AddComponent<eng::Camera>());
            sc->ccc.push_back(cams.back());
        }
    }
    // Takes a scene number from 1. The result is in screen widths: 0 fills the screen, -1 lies
    // just off the left edge and 1 just off the right.
    float x(int s) { return cams[static_cast<size_t>(s - 1)]->rect.x; }
};

TEST_F(SceneChooseTest, LaysTheCamerasOutAroundTheChosenScene) {
    env().setScene(2);
    engine->Step(1);
    EXPECT_EQ(sc->scene, 2);
    // Each camera sits at its scene number minus the chosen one, so scene 2 gives -1, 0, 1, 2. The
    // first layout goes straight there without a slide.
    EXPECT_EQ((std::vector<float>{x(1), x(2), x(3), x(4)}), (std::vector<float>{-1, 0, 1, 2}));
    EXPECT_EQ(cams[0]->rect.width, 1);
}

TEST_F(SceneChooseTest, SlidesOneSceneAtATimeAtFiveWidthsPerSecond) {
    engine->Step(1);
    env().setScene(3);
    // The target changes inside setScene, before any frame, while `scene` follows only as each
    // camera arrives.
    EXPECT_EQ(sc->target, 3);
    // Counts frames over both loops. The limit of 100 ends the test with a failure instead of
    // hanging if the slide ever stalls.
    int frames = 0;
    while (sc->scene == 1 && frames < 100) engine->Step(1), ++frames;
    // One width at five widths per second takes 0.2 s, or 10 frames; the tolerance lets the
    // arrival fall one frame early or late.
    EXPECT_NEAR(frames * 0.02f, 0.2f, 0.021f);  // camera 2 covers the screen after about 0.2 s
    while (sc->scene == 2 && frames < 100) engine->Step(1), ++frames;
    ASSERT_EQ(sc->scene, 3);
    // The comparison is exact, so the slide has to end on whole widths and may not keep a rounding
    // remainder from its per-frame steps.
    EXPECT_EQ((std::vector<float>{x(1), x(2), x(3), x(4)}), (std::vector<float>{-2, -1, 0, 1}));
    engine->Step(5);  // settled: nothing moves
    EXPECT_EQ(x(3), 0);
    // Back to 1, sliding the other way.
    env().setScene(1);
    // Two widths need about 0.4 s, so 60 frames (1.2 s) also leave time in which an overshoot
    // would show.
    engine->Step(60);
    EXPECT_EQ((std::vector<float>{x(1), x(2), x(3), x(4)}), (std::vector<float>{0, 1, 2, 3}));
}

TEST_F(SceneChooseTest, StopsListeningWhenDestroyed) {
    engine->Step(1);
    // Counted after a frame, when the component is already listening, so the difference of one
    // below is its own entry.
    const size_t before = env().onHandleAction.size();
    eng::Destroy(sc->gameObject());
    engine->Step(1);
    EXPECT_EQ(env().onHandleAction.size(), before - 1);
}

class ScenePageListTest : public UiTest {
protected:
    ScenePageList* list = nullptr;
    eng::GameObject *up = nullptr, *down = nullptr;
    eng::ui::UIAnchor* anchor = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        eng::GameObject* v = Child("Levels");
        // Kept inactive until both arrows are assigned, so the list does not wake with null
        // arrows.
        v->SetActive(false);
        auto* panel = v->AddComponent<eng::ui::UIPanel>();
        panel->clipping = eng::ui::Clipping::SoftClip;
        panel->baseClipRegion = {0, 0, 400, 200};
        auto* view = v->AddComponent<eng::ui::UIScrollView>();
        view->movement = eng::ui::UIScrollView::Movement::Vertical;
        auto* content = Child("Content", v, {0, -200, 0})->AddComponent<eng::ui::UIWidget>();
        content->width = 380;
        // Content 600 high behind a 200 high clip region leaves 400 to scroll, so both ends of the
        // range are real positions.
        content->height = 600;
        anchor = v->AddComponent<eng::ui::UIAnchor>();
        up = Child("Up");
        down = Child("Down");
        list = v->AddComponent<ScenePageList>();
        list->up = up;
        list->down = down;
        v->SetActive(true);
    }
};

TEST_F(ScenePageListTest, ArrowsFollowTheScrollValue) {
    engine->Step(1);
    struct Case {
        float value;
        bool up, down;
    };
    for (Case c : {Case{0, false, true}, Case{1, true, false}, Case{0.4f, true, true}}) {
        SCOPED_TRACE(c.value);
        // No frame runs between this and the checks, so the arrows have to follow the value change
        // itself. At 0 there is nothing above and at 1 nothing below; in between both arrows show.
        list->s->setValue(c.value);
        EXPECT_EQ(up->activeSelf(), c.up);
        EXPECT_EQ(down->activeSelf(), c.down);
        EXPECT_EQ(list->v, c.value);
    }
}

TEST_F(ScenePageListTest, WaitsForTheAnchorToSettleBeforeItsFirstNudge) {
    engine->Step(4);
    EXPECT_TRUE(anchor->enabled());
    EXPECT_TRUE(list->enabled());
    engine->Step(1);  // the anchor's fifth run switches it off
    EXPECT_FALSE(anchor->enabled());
    // Taken after the anchor has switched off, so movement seen later cannot be the anchor's
    // doing.
    const eng::Vector3 before = list->s->transform()->localPosition();
    engine->Step(1);
    // The list disables itself in the frame that gives the nudge, which makes the nudge a single
    // event.
    EXPECT_FALSE(list->enabled());
    // The nudge is a wheel step the view turns into movement over the next frames.
    engine->Step(10);
    EXPECT_NE(list->s->transform()->localPosition(), before);
}

class SceneLockTest : public UiTest {
protected:
    // Returns the lock and hands the enter button back through `enter`. The scene number is passed
    // on only in the object names, so those names are part of the setup and not mere labels.
    VexaSceneButtonListenner* Lock(int scene, eng::GameObject** enter) {
        *enter = Child("Enter" + std::to_string(scene));
        eng::GameObject* g = Child("SceneLock" + std::to_string(scene));
        auto* l = g->AddComponent<VexaSceneButtonListenner>();
        l->scenebutton = *enter;
        return l;
    }
};

TEST_F(SceneLockTest, OwnedSceneDropsItsLockAndLockedSceneHidesItsEnterButton) {
    eng::GameObject *enter1 = nullptr, *enter2 = nullptr;
    VexaSceneButtonListenner* owned = Lock(1, &enter1);
    VexaSceneButtonListenner* locked = Lock(2, &enter2);
    // The lock and its button are brought into line with the profile in the first frame, after
    // `scenebutton` has been assigned.
    engine->Step(1);
    EXPECT_FALSE(owned->gameObject()->activeSelf());
    EXPECT_TRUE(enter1->activeSelf());
    EXPECT_TRUE(locked->gameObject()->activeSelf());
    EXPECT_FALSE(enter2->activeSelf());
}

TEST_F(SceneLockTest, BuyingOpensTheSceneOnlyWhenTheDiamondsCoverIt) {
    eng::GameObject* enter = nullptr;
    VexaSceneButtonListenner* lock = Lock(2, &enter);
    engine->Step(1);
    ASSERT_EQ(env().Diamond(), 10);  // scene 2 costs 100
    // With 10 diamonds against a price of 100 the purchase must change nothing: the lock, the
    // button, the balance and the ownership flag are each checked.
    EXPECT_FALSE(lock->buy());
    EXPECT_TRUE(lock->gameObject()->activeSelf());
    EXPECT_FALSE(enter->activeSelf());
    EXPECT_EQ(env().Diamond(), 10);
    EXPECT_EQ(env().getScene(2)->have, 0);
    env().setDiamond(150);
    EXPECT_TRUE(lock->buy());
    EXPECT_FALSE(lock->gameObject()->activeSelf());
    EXPECT_TRUE(enter->activeSelf());
    // 150 - 100 = 50, so the price is taken once.
    EXPECT_EQ(env().Diamond(), 50);
    EXPECT_EQ(env().getScene(2)->have, 1);
}

class GameListManagerTest : public UiTest {
protected:
    // Enters the active scene with the given stored parameters, or JSON null for none, and returns
    // the scene number that results. Adding the component is enough to trigger the read; no frame
    // is run.
    int Enter(const std::optional<eng::Json>& stored) {
        eng::Scene* s = eng::SceneManager::GetActiveScene();
        const std::string name = s ? s->name() : "";
        auto* table = Qv::Scenes::SceneManager::GetInstance();
        table->SetSceneParams(name, stored ? *stored : eng::Json(nullptr));
        // Starts from 2, a value that no case expects, so a manager that left the scene alone
        // could not pass.
        env().setScene(2);
        (new eng::GameObject("Manager"))->AddComponent<GameListManager>();
        // Clears the entry again, because the table is shared and would carry this call's
        // parameters into the next.
        table->SetSceneParams(name, nullptr);
        return env().Scene();
    }
};

TEST_F(GameListManagerTest, SetsTheStoredSceneElseTheFirst) {
    EXPECT_EQ(Enter(std::nullopt), 1);
    EXPECT_EQ(Enter(eng::Json{{"scene_num", 3}}), 3);
    // A value of the wrong type falls back to scene 1 like a missing one, but it is also logged
    // under its key.
    EXPECT_EQ(Enter(eng::Json{{"scene_num", "three"}}), 1);
    EXPECT_TRUE(logs.contains("scene_num"));
}

}  // namespace
