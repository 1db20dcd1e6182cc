/*
 * Runs the four boosters in an opened level at 0.25 s a frame and checks what each one changes,
 * how long it lasts and what is left once it ends. Play chooses the booster and stocks two of it
 * before the level opens, and then starts play. The tests then call useItem on the controller,
 * step frames, and compare the runner's speed, jump and gravity with the values read before the
 * use. The stored counts and the analytics events show whether a use was charged. Controller and
 * runner are fetched after Play, because they belong to the level it opens.
 */
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/TrailRenderer.h"
#include "level/effects/follow.h"
#include "level/effects/shinning.h"
#include "profile/info/Item.h"
#include "tests/level/LevelFixture.h"

namespace {

class BoosterTest : public LevelTest {
protected:
    // Opens the level with booster `type` chosen and two of it owned, waits until
    // the effect sounds are registered (2 s) and starts play.
    void Play(int type) {
        env().setItem(type);
        env().getItem(type)->count = 2;
        Open("Playing");
        run().StepSeconds(2);
        Touch();
    }
    // True while the booster's own sound plays; a sound object that does not exist counts as not
    // playing.
    bool booster(int type) {
        eng::GameObject* g = run().Find("Effect_booster" + std::to_string(type));
        return g && g->GetComponent<eng::AudioSource>()->isPlaying();
    }
};

TEST_F(BoosterTest, EachBoosterActsForItsTimeAndEnds) {
    struct Case {
        int type;
        float speed, jump;
        int frames;  // its time in frames of 0.25 s
    };
    for (const Case& c : {Case{1, 2, 0, 28}, Case{2, 0, 0, 20}, Case{3, 0, 0, 60}, Case{4, 1, 0.5f, 28}}) {
        SCOPED_TRACE("booster " + std::to_string(c.type));
        // Earlier cases have logged their own Booster_Use, so the count of 1 below needs an empty
        // log.
        analytics.clear();
        Play(c.type);
        GameController* g = game();
        ThirdPersonController* r = player();
        const float speed = r->runSpeed, jump = r->jumpHeight;

        g->useItem();
        EXPECT_TRUE(g->itemActive());
        EXPECT_EQ(stored("item0" + std::to_string(c.type) + "count"), "1");
        EXPECT_EQ(stored("item_use_times" + std::to_string(c.type)), "1");
        ASSERT_EQ(analytics.count("Booster_Use"), 1u);
        EXPECT_EQ(*analytics.events().back().param("booster_id"), std::to_string(c.type));
        EXPECT_EQ(*analytics.events().back().param("booster_times"), "1");
        EXPECT_FALSE(run().Find("HUD/daoju"));  // the booster button is hidden
        EXPECT_FLOAT_EQ(r->runSpeed, speed + c.speed);
        EXPECT_FLOAT_EQ(r->jumpHeight, jump + c.jump);
        run().Step(1);
        EXPECT_TRUE(booster(c.type));
        EXPECT_EQ(r->trail->gameObject()->activeSelf(), c.type == 1);
        EXPECT_EQ(r->whosyourdaddy, c.type == 2);
        EXPECT_EQ(static_cast<bool>(g->item_o), c.type == 2);
        EXPECT_EQ(r->gravity, c.type == 4 ? 40.0f : 20.0f);
        EXPECT_EQ(g->m->color(), c.type == 4 ? (eng::Color{1, 0, 0, 1}) : (eng::Color{0.5f, 0.5f, 0.5f, 1}));
        const float clock = g->last_time;
        // With the single step above this makes frames - 1, the last frame on which the booster
        // must still act: for the shield 1 + 18 = 19 of 20.
        run().Step(c.frames - 2);
        EXPECT_TRUE(g->itemActive());
        EXPECT_EQ(g->last_time, clock + (c.type == 3 ? 0 : (c.frames - 2) * kFrame));  // freeze stops the clock

        run().Step(1);
        EXPECT_FALSE(g->itemActive());
        // use_item stays set after the booster has run out.
        EXPECT_TRUE(g->use_item);
        EXPECT_FLOAT_EQ(r->runSpeed, speed);
        EXPECT_FLOAT_EQ(r->jumpHeight, jump);
        EXPECT_FALSE(r->trail->gameObject()->activeSelf());
        EXPECT_FALSE(r->whosyourdaddy);
        EXPECT_EQ(r->gravity, 20.0f);
        // The end paints the material white, not the 0.5 grey that the other three boosters leave
        // alone.
        if (c.type == 4) {
            EXPECT_EQ(g->m->color(), (eng::Color{1, 1, 1, 1}));
        }
        // The shield object is looked for one frame after the end, which leaves time for its
        // destruction.
        run().Step(1);
        EXPECT_FALSE(run().Find("Shield(Clone)"));
    }
}

TEST_F(BoosterTest, TheShieldFollowsTheRunnerAndBlinksInItsLastTwoSeconds) {
    Play(2);
    game()->useItem();
    eng::GameObject* shield = game()->item_o.get();
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->GetComponent<follow>()->tt.get(), player()->transform());
    auto* blink = shield->GetComponent<shinning>();
    run().Step(11);  // 2.75 s of 5
    EXPECT_EQ(blink->a, 1.0f);
    EXPECT_EQ(shield->transform()->position(), player()->transform()->position());
    // The 12th frame reaches 3 s of 5, so exactly 2 s are left and the blinking begins.
    run().Step(1);
    EXPECT_LT(blink->a, 1.0f);
}

TEST_F(BoosterTest, TheDopeBoosterPulsesInItsLastTwoSeconds) {
    Play(4);
    game()->useItem();
    run().Step(19);  // 4.75 s of 7
    EXPECT_EQ(game()->m->color(), (eng::Color{1, 0, 0, 1}));
    // Frame 20 is 5 s of 7. The first pulse step already takes green below 0, which turns the
    // direction, so two frames later green and blue are rising together while red stays at 1.
    run().Step(1);
    EXPECT_LT(game()->m->color().g, 0.0f);
    EXPECT_EQ(game()->fff, 1);  // turned at red
    run().Step(2);
    const eng::Color c = game()->m->color();
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_GT(c.g, 0.0f);
    EXPECT_EQ(c.g, c.b);
}

TEST_F(BoosterTest, OneBoosterPerAttempt) {
    Play(1);
    GameController* g = game();
    g->useItem();
    // 30 frames outlast the 28 of this booster, so the refusal below is not due to one still
    // running.
    run().Step(30);
    ASSERT_FALSE(g->itemActive());
    g->useItem();  // even after the first has ended
    EXPECT_FALSE(g->itemActive());
    EXPECT_EQ(g->item->count, 1);
    EXPECT_EQ(analytics.count("Booster_Use"), 1u);

    g->gameRestart();  // a restart allows the next one
    Touch();
    g->useItem();
    EXPECT_TRUE(g->itemActive());
    EXPECT_EQ(g->item->count, 0);
    // The use count carries on over the restart, unlike the one-booster limit.
    EXPECT_EQ(stored("item_use_times1"), "2");
}

TEST_F(BoosterTest, NoBoosterWithoutOneOwnedOrWhileTheRunnerIsDown) {
    Play(1);
    GameController* g = game();
    player()->isControllable = false;
    g->useItem();
    // item_time still at 0 shows that no booster was started.
    EXPECT_EQ(g->item_time, 0.0f);
    player()->isControllable = true;
    g->item->count = 0;
    g->useItem();
    EXPECT_EQ(g->item_time, 0.0f);
    EXPECT_FALSE(stored("item_use_times1"));
}

TEST_F(BoosterTest, TheEndUndoesTheBoosterInUseEvenWhenAnotherWasPickedMeanwhile) {
    Play(1);  // boots: speed +2
    GameController* g = game();
    ThirdPersonController* r = player();
    const float speed = r->runSpeed, jump = r->jumpHeight;
    g->useItem();
    // The pick changes item_type at once, while booster 1 is still acting. Undoing by the new type
    // would leave the speed at +2 - 1 = +1 and the jump 0.5 too low.
    env().setItem(4);  // dope: speed +1, jump +0.5, gravity
    EXPECT_EQ(g->item_type, 4);
    run().Step(28);
    EXPECT_FALSE(g->itemActive());
    EXPECT_FLOAT_EQ(r->runSpeed, speed);
    EXPECT_FLOAT_EQ(r->jumpHeight, jump);
    EXPECT_FALSE(r->trail->gameObject()->activeSelf());
    EXPECT_EQ(r->gravity, 20.0f);
}

TEST_F(BoosterTest, AMissingShieldEffectDoesNotCostTheBooster) {
    // Removed before the level opens. The use must then fail as a whole: nothing is taken from the
    // count, nothing is stored and the button stays.
    Remove("Resources/ItemEffect/2.prefab.json");
    Play(2);
    eng::LogCapture log;
    GameController* g = game();
    g->useItem();
    EXPECT_TRUE(log.contains("no booster effect template at \"ItemEffect/2\""));
    EXPECT_EQ(g->item_time, 0.0f);
    EXPECT_EQ(g->item->count, 2);
    EXPECT_FALSE(stored("item02count"));
    EXPECT_FALSE(player()->whosyourdaddy);
    EXPECT_TRUE(run().Find("HUD/daoju"));
}

TEST_F(BoosterTest, ADeathEndsTheBoosterBeforeTheLifeIsTaken) {
    Play(1);
    GameController* g = game();
    const float speed = player()->runSpeed;
    g->useItem();
    g->playerDie();
    EXPECT_FALSE(g->itemActive());
    EXPECT_FLOAT_EQ(player()->runSpeed, speed);
    EXPECT_EQ(g->life, 2);
    run().Step(3);  // transition, respawn
    g->backToGame();
    // Longer than the booster's 28 frames, so a timer left running would take the speed bonus off
    // a second time.
    run().Step(30);
    EXPECT_FLOAT_EQ(player()->runSpeed, speed);  // it does not come back
    // A death is not a restart: the attempt's one booster stays used.
    g->useItem();
    EXPECT_FALSE(g->itemActive());
}

}  // namespace
