// Every screen the game ships, laid out as it loads in windows from 800x480 to 21:9
// (4:3, 5:3, 16:9, wide and tall-ish shapes): no two drawn widgets
// overlap in part (one lying wholly inside another is a face under its content), none
// is cut by the screen's edge or by the clip of the list it scrolls in. Each page
// (a child of a UI root) that is hidden at load is checked on its own, as it shows
// when it opens; what shows at load is checked together, across roots.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/input/InputState.h"
#include "engine/input/SdlEventPump.h"
#include "engine/render/Window.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "tests/ui/HudFixture.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};

constexpr float kSlack = 1;  // pixels of rounding forgiven at every edge

bool Inside(const Box& in, const Box& out) {
    return in.x0 >= out.x0 - kSlack && in.y0 >= out.y0 - kSlack && in.x1 <= out.x1 + kSlack && in.y1 <= out.y1 + kSlack;
}
bool Meet(const Box& a, const Box& b) {
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > kSlack && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > kSlack;
}

// Widgets meant to lie over part of another: badges and ticks on a corner, stamps
// over a tile, counters on a card.
const std::set<std::string> kOverlapsByDesign = {
    "award_remind", "award_remind_text", "hongdian", "received", "have", "clear", "shuliang",
};

struct Drawn {
    eng::ui::UIWidget* widget;
    Box box;
    std::string path;
    bool overlapsByDesign;
};

std::string PathOf(eng::GameObject* g) {
    std::string p = g->name();
    for (eng::Transform* t = g->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

bool Draws(eng::ui::UIWidget* w) {
    if (!w->enabled() || w->finalColor().a < 0.02f) return false;
    if (auto* l = dynamic_cast<eng::ui::UILabel*>(w)) return !l->text.empty();
    return dynamic_cast<eng::ui::UISprite*>(w) || dynamic_cast<eng::ui::UITexture*>(w);
}

// Active from the widget up to (not including) the page: shown when the page opens.
bool ShownUnder(eng::GameObject* g, eng::GameObject* page) {
    for (eng::Transform* t = g->transform(); t && t->gameObject() != page; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

// A label counts by the text it prints, placed in its rectangle as it draws it; the
// rest of its rectangle is free room.
std::array<eng::Vector3, 4> TextCorners(eng::ui::UILabel& l) {
    const auto c = l.localCorners();
    const eng::Vector2 size = l.printedSize(), po = eng::ui::PivotOffset(l.pivot);
    const float left = c[0].x, right = c[2].x, top = c[1].y, bottom = c[0].y;
    const float free = (top - bottom) - size.y;
    const float y1 = top - (po.y >= 0.99f ? 0 : po.y <= 0.01f ? free : free * 0.5f);
    auto align = l.alignment;
    if (align == eng::ui::UILabel::Alignment::Automatic)
        align = po.x <= 0.01f   ? eng::ui::UILabel::Alignment::Left
                : po.x >= 0.99f ? eng::ui::UILabel::Alignment::Right
                                : eng::ui::UILabel::Alignment::Center;
    const float x0 = align == eng::ui::UILabel::Alignment::Left    ? left
                     : align == eng::ui::UILabel::Alignment::Right ? right - size.x
                                                                   : (left + right - size.x) * 0.5f;
    const eng::Transform* t = l.transform();
    return {t->TransformPoint({x0, y1 - size.y, 0}), t->TransformPoint({x0, y1, 0}),
            t->TransformPoint({x0 + size.x, y1, 0}), t->TransformPoint({x0 + size.x, y1 - size.y, 0})};
}

Box ScreenBox(const eng::ui::UICamera& cam, const std::array<eng::Vector3, 4>& corners) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& c : corners) {
        const eng::Vector2 s = cam.WorldToScreen(c);
        b = {std::min(b.x0, s.x), std::min(b.y0, s.y), std::max(b.x1, s.x), std::max(b.y1, s.y)};
    }
    return b;
}

eng::ui::UIPanel* ClippingPanel(const Drawn& d) {
    if (!d.widget) return nullptr;
    for (eng::Transform* t = d.widget->transform(); t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<eng::ui::UIPanel>(); p && p->hasClipping()) return p;
    return nullptr;
}

class LayoutTest : public HudTest {
protected:
    void SetUp() override {
        realContent_ = true;
        HudTest::SetUp();
    }

    // The faults of one group of widgets that show together, one line each.
    static std::vector<std::string> Check(const std::vector<Drawn>& group, float width = 1280, float height = 720) {
        std::vector<std::string> faults;
        const Box screen{0, 0, width, height};
        for (const Drawn& d : group) {
            if (d.box.w() <= kSlack || d.box.h() <= kSlack) continue;
            if (auto clip = ClipBox(d); clip && !Inside(d.box, *clip))
                faults.push_back(d.path + " is cut by its list's clip");
            // A backdrop covers the whole screen and may bleed past it; anything else that
            // shows must fit.
            if (Meet(d.box, screen) && !Inside(d.box, screen) && !Inside(screen, d.box))
                faults.push_back(d.path + " leaves the screen");
        }
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t j = i + 1; j < group.size(); ++j) {
                const Drawn &a = group[i], &b = group[j];
                if (a.overlapsByDesign || b.overlapsByDesign) continue;
                if (!Meet(a.box, b.box) || Inside(a.box, b.box) || Inside(b.box, a.box)) continue;
                // Under different clips (a list and what stands beside it) only the visible parts count.
                if (ClippingPanel(a) != ClippingPanel(b)) continue;
                std::ostringstream o;
                o << a.path << " [" << a.box.x0 << "," << a.box.y0 << " " << a.box.x1 << "," << a.box.y1
                  << "] overlaps " << b.path << " [" << b.box.x0 << "," << b.box.y0 << " " << b.box.x1 << ","
                  << b.box.y1 << "]";
                faults.push_back(o.str());
            }
        return faults;
    }

    // The screen rectangle of the list clip the widget shows in, if any.
    static std::optional<Box> ClipBox(const Drawn& d) {
        eng::ui::UIPanel* p = ClippingPanel(d);
        if (!p) return std::nullopt;
        const eng::Vector4 r = p->finalClipRegion();
        const eng::Transform* t = p->transform();
        return ScreenBox(*Camera(d.widget), {t->TransformPoint({r.x - r.z / 2, r.y - r.w / 2, 0}),
                                             t->TransformPoint({r.x + r.z / 2, r.y + r.w / 2, 0}),
                                             t->TransformPoint({r.x - r.z / 2, r.y + r.w / 2, 0}),
                                             t->TransformPoint({r.x + r.z / 2, r.y - r.w / 2, 0})});
    }

    static eng::ui::UICamera* Camera(eng::ui::UIWidget* w) {
        return eng::ui::UICamera::FindForLayer(w->gameObject()->layer());
    }

    // Every drawn widget of the scene, grouped: what shows at load, then each hidden page.
    std::vector<std::pair<std::string, std::vector<Drawn>>> Groups() {
        std::vector<std::pair<std::string, std::vector<Drawn>>> groups{{"at load", {}}};
        std::vector<eng::GameObject*> pages;
        for (eng::GameObject* top : eng::SceneManager::GetActiveScene()->GetRootGameObjects())
            for (auto* root : top->GetComponentsInChildren<eng::ui::UIRoot>(true))
                for (eng::Transform* c : root->transform()->children())
                    if (!c->gameObject()->activeInHierarchy()) pages.push_back(c->gameObject());
        auto drawn = [&](eng::ui::UIWidget* w) -> std::optional<Drawn> {
            eng::ui::UICamera* cam = Camera(w);
            if (!cam || !Draws(w)) return std::nullopt;
            eng::GameObject* g = w->gameObject();
            auto* l = dynamic_cast<eng::ui::UILabel*>(w);
            Drawn d{w, ScreenBox(*cam, l ? TextCorners(*l) : w->worldCorners()), PathOf(g),
                    kOverlapsByDesign.count(g->name()) > 0};
            // Scrolled out of its list's view: not drawn.
            if (auto clip = ClipBox(d); clip && !Meet(d.box, *clip)) return std::nullopt;
            return d;
        };
        for (eng::GameObject* top : eng::SceneManager::GetActiveScene()->GetRootGameObjects())
            for (auto* w : top->GetComponentsInChildren<eng::ui::UIWidget>(false))
                if (auto d = drawn(w)) groups[0].second.push_back(*d);
        for (eng::GameObject* page : pages) {
            std::vector<Drawn> group;
            for (auto* w : page->GetComponentsInChildren<eng::ui::UIWidget>(true))
                if (ShownUnder(w->gameObject(), page))
                    if (auto d = drawn(w)) group.push_back(*d);
            groups.push_back({PathOf(page), group});
        }
        return groups;
    }
};

TEST_F(LayoutTest, EveryScreenFitsEveryWindowShapeWithoutOverlaps) {
    // The smallest window the game allows, 4:3, 16:9 and 21:9, and shapes between.
    const struct {
        int w, h;
    } kSizes[] = {{800, 480}, {1024, 768}, {1280, 720}, {2560, 1080}, {960, 720}, {900, 700}, {1920, 1080}};
    for (const auto [w, h] : kSizes)
        for (const char* scene : {"Splash", "Loading", "Main", "GameList", "Character", "Playing", "Playing_low",
                                  "Endless", "Noviceguidance"}) {
            const std::string where = std::string(scene) + " at " + std::to_string(w) + "x" + std::to_string(h);
            SCOPED_TRACE(where);
            Open(scene, w, h);
            run().Step(3);
            size_t widgets = 0;
            for (const auto& [name, group] : Groups()) {
                widgets += group.size();
                for (const std::string& f : Check(group, float(w), float(h)))
                    ADD_FAILURE() << where << ", " << name << ": " << f;
            }
            EXPECT_GT(widgets, 5u) << "the walk found the screen's widgets";
        }
}

// F11 through the engine's window and event pump, on SDL's dummy video (whose
// desktop is 1024x768): full screen at the desktop's size, then back to the window's
// own 800x480, and each time the menu is laid out anew for what the screen now is.
TEST_F(LayoutTest, F11TogglesFullScreenAndBackAndTheMenuFollows) {
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO)) << "another test left SDL video up";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Open("Main", 800, 480);
    run().Step(3);
    {
        eng::Window window({.width = 800, .height = 480, .opengl = false});
        eng::SdlEventPump pump;  // resizes reach eng::Screen, as in the game
        pump.setHooks({.raw = [&window](const SDL_Event& e) { window.handleEvent(e); }});
        eng::InputState input;
        const auto f11 = [&](bool repeat) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_F11;
            e.key.repeat = repeat ? 1 : 0;
            SDL_PushEvent(&e);
            pump.Pump(input);
            pump.Pump(input);  // SDL hands on the resize it made during a poll at the next one
            run().Step(3);
        };
        // The settings button keeps to the right edge, whatever the width.
        const auto settings = [&] {
            auto* w = eng::GameObject::Find("Settings_Button")->GetComponentInChildren<eng::ui::UISprite>();
            return ScreenBox(*Camera(w), w->worldCorners());
        };
        const Box windowed = settings();
        EXPECT_GT(windowed.x0, 600);
        EXPECT_LE(windowed.x1, 800 + kSlack);

        f11(false);
        EXPECT_TRUE(window.fullscreen());
        EXPECT_TRUE(SDL_GetWindowFlags(window.handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        EXPECT_EQ(window.width(), 1024);
        EXPECT_EQ(window.height(), 768);
        EXPECT_EQ(eng::Screen::width(), 1024);
        EXPECT_EQ(eng::Screen::height(), 768);
        const Box full = settings();
        EXPECT_GT(full.x0, 800) << "laid out for the old width";
        EXPECT_LE(full.x1, 1024 + kSlack);
        for (const auto& [name, group] : Groups())
            for (const std::string& f : Check(group, 1024, 768)) ADD_FAILURE() << "full screen, " << name << ": " << f;

        f11(true);  // a held key repeats: no second toggle
        EXPECT_TRUE(window.fullscreen());

        f11(false);
        EXPECT_FALSE(window.fullscreen());
        EXPECT_FALSE(SDL_GetWindowFlags(window.handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        EXPECT_EQ(window.width(), 800) << "the dummy desktop keeps the full size unless the window restores its own";
        EXPECT_EQ(window.height(), 480);
        EXPECT_EQ(eng::Screen::width(), 800);
        EXPECT_EQ(eng::Screen::height(), 480);
        const Box back = settings();
        EXPECT_NEAR(back.x0, windowed.x0, kSlack);
        EXPECT_NEAR(back.y0, windowed.y0, kSlack);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The checker itself, on a fixture of a few widgets: a backdrop bleeding past the
// screen, a face with its label inside, a badge on its corner, a label run into a
// switch, and a button past the right edge.
TEST_F(LayoutTest, TheCheckerTellsContentFromCollisions) {
    const auto box = [](float x0, float y0, float x1, float y1, const char* path, bool byDesign = false) {
        return Drawn{nullptr, {x0, y0, x1, y1}, path, byDesign};
    };
    const auto clean = Check({box(-100, -40, 1380, 760, "backdrop"), box(100, 100, 300, 200, "face"),
                              box(120, 120, 280, 180, "face/label"), box(280, 180, 320, 220, "face/badge", true),
                              box(300, 100, 400, 200, "beside")});
    EXPECT_TRUE(clean.empty()) << clean.front();
    // A strip as wide as a backdrop but not covering the screen is cut, as any widget.
    const auto faults = Check({box(100, 100, 300, 160, "caption"), box(280, 100, 420, 160, "switch"),
                               box(1200, 10, 1300, 60, "button"), box(-100, 600, 1380, 760, "strip")});
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "button leaves the screen");
    EXPECT_EQ(faults[1], "strip leaves the screen");
    EXPECT_NE(faults[2].find("caption [100,100 300,160] overlaps switch"), std::string::npos) << faults[1];
}

}  // namespace
