// The list adapter's pooled views, the wrapping current index of the adapter and
// the selector, and the toaster's queue fed through the event bus.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "framework/events/EventManager.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/lists/AbsListAdapter.h"
#include "ui/lists/AbsListSelector.h"
#include "ui/lists/UIToaster.h"

// Item type of both test lists. The expected names of the pooled views, such as ListCard000, begin
// with this type's name, so a rename here has to be checked against those strings.
struct ListCard {
    std::string title;
};

// Writes each card's title into its view's tag, so a test can read what was filled.
class ListCardAdapter : public Qv::UI::AbsListAdapter<ListCard> {
    ENG_OBJECT(ListCardAdapter, Qv::UI::AbsListAdapter<ListCard>)
    void ResetView(int index, eng::GameObject* view) override {
        // The pointer is used without a null check, so the index has to belong to an existing
        // item; GetItem gives null past the end, as the wrapping test below shows.
        const std::string& title = GetItem(index)->title;
        // Thrown before the tag is written, so a view whose item fails keeps whatever tag it had.
        // The index in the message is zero-based: the second card reports "card 1".
        if (title == "broken") throw std::runtime_error("card " + std::to_string(index) + " cannot be drawn");
        view->setTag(title);
    }
};
ENG_REGISTER(ListCardAdapter) {}

class ListCardSelector : public Qv::UI::AbsListSelector<ListCard> {
    ENG_OBJECT(ListCardSelector, Qv::UI::AbsListSelector<ListCard>)
};
ENG_REGISTER(ListCardSelector) {}

// Records each show and hide with the frame it happened in.
class RecordingToaster : public Qv::UI::UIToaster {
    ENG_OBJECT(RecordingToaster, Qv::UI::UIToaster)
    std::vector<std::string> seen;
    std::vector<uint64_t> frames;
    void OnShow(const UIToastEvent& t) override {
        // Leaves before Record, so a faulty toast has no "show" entry, while its later OnHide
        // still adds a "hide" one.
        if (t.content == "faulty") throw std::runtime_error("no room for the toast");
        Record("show " + t.content);
    }
    void OnHide(const UIToastEvent& t) override { Record("hide " + t.content); }
    // Both vectors grow together here, so entry i of one belongs to entry i of the other. Timeline
    // depends on that pairing.
    void Record(std::string what) {
        seen.push_back(std::move(what));
        frames.push_back(eng::Time::frameCount());
    }
};
ENG_REGISTER(RecordingToaster) {}

namespace {

using Toast = Qv::UI::UIToaster::UIToastEvent;
using Qv::UI::UIToaster;

std::vector<ListCard> Cards(int n) {
    std::vector<ListCard> out;
    for (int i = 0; i < n; ++i) out.push_back({"card" + std::to_string(i)});
    return out;
}

class ListsTest : public UiTest {
protected:
    ListCardAdapter* Adapter() { return Child("List")->AddComponent<ListCardAdapter>(); }
    // Turns the pool into one comparable list in pool order: an active view reads
    // "ListCard000=card0", an inactive one "ListCard002 hidden". The tag of a hidden view is left
    // out, so stale text there cannot fail a test.
    std::vector<std::string> Shown(ListCardAdapter* a) {
        std::vector<std::string> out;
        for (auto& v : a->Views())
            out.push_back(v->activeSelf() ? v->name() + "=" + v->tag() : v->name() + " hidden");
        return out;
    }
};

TEST_F(ListsTest, ResetFillsPooledViewsAndHidesTheSurplus) {
    ListCardAdapter* a = Adapter();
    a->SetItems(Cards(3));
    a->Reset();
    EXPECT_EQ(Shown(a), (std::vector<std::string>{"ListCard000=card0", "ListCard001=card1", "ListCard002=card2"}));
    for (auto& v : a->Views()) EXPECT_EQ(v->transform()->parent(), a->transform());
    eng::GameObject* first = a->GetView(0);

    // Two items for three views: the third view stays in the pool and is switched off rather than
    // removed.
    a->SetItems({{"a"}, {"b"}});
    a->Reset();
    EXPECT_EQ(Shown(a), (std::vector<std::string>{"ListCard000=a", "ListCard001=b", "ListCard002 hidden"}));
    EXPECT_EQ(a->GetView(0), first);  // reused, not made anew

    // Growing again brings the hidden third view back and adds a fourth, which covers reuse and
    // creation in one reset.
    a->SetItems(Cards(4));
    a->Reset();
    EXPECT_EQ(Shown(a), (std::vector<std::string>{"ListCard000=card0", "ListCard001=card1", "ListCard002=card2",
                                                  "ListCard003=card3"}));
    EXPECT_EQ(a->GetViewCount(), 4);
    // GetView answers null on both sides of the range; it does not wrap the way Goto does.
    EXPECT_EQ(a->GetView(4), nullptr);
    EXPECT_EQ(a->GetView(-1), nullptr);
}

TEST_F(ListsTest, FailingItemIsLoggedAndTheOthersAreFilled) {
    ListCardAdapter* a = Adapter();
    // The failing card sits in the middle, so finding "z" in the last view proves that the loop
    // went on after the exception.
    a->SetItems({{"x"}, {"broken"}, {"z"}});
    a->Reset();
    EXPECT_TRUE(logs.contains("card 1 cannot be drawn"));
    EXPECT_EQ(a->GetView(0)->tag(), "x");
    EXPECT_EQ(a->GetView(2)->tag(), "z");
}

TEST_F(ListsTest, ViewAlreadyPooledStaysWhereItIs) {
    ListCardAdapter* a = Adapter();
    a->SetItems(Cards(2));
    a->Reset();
    eng::GameObject* second = a->GetView(1);
    // The view is at position 1 already and is offered for position 0. The pool neither grows nor
    // reorders, and the view keeps the name of its old place.
    a->AddView(0, second);
    EXPECT_EQ(a->GetViewCount(), 2);
    EXPECT_EQ(a->GetView(1), second);
    EXPECT_EQ(second->name(), "ListCard001");
}

TEST_F(ListsTest, ResetOverFramesFillsOneItemThenHidesOneViewPerFrame) {
    ListCardAdapter* a = Adapter();
    a->SetItems(Cards(4));
    // A complete reset first gives all four views known texts, so the old ones show which views
    // the routine has not reached yet.
    a->Reset();
    a->SetItems({{"p"}, {"q"}});
    // The routine runs up to its first wait inside StartRoutine, so "p" is in place before any
    // frame is stepped. The next frame fills "q", and the two after that hide the surplus from the
    // end: view 3, then view 2.
    a->StartRoutine(a->ResetC());
    EXPECT_EQ(Shown(a), (std::vector<std::string>{"ListCard000=p", "ListCard001=card1", "ListCard002=card2",
                                                  "ListCard003=card3"}));
    engine->Step(1);
    EXPECT_EQ(Shown(a)[1], "ListCard001=q");
    engine->Step(1);
    EXPECT_EQ(Shown(a), (std::vector<std::string>{"ListCard000=p", "ListCard001=q", "ListCard002=card2",
                                                  "ListCard003 hidden"}));
    engine->Step(1);
    EXPECT_EQ(Shown(a)[2], "ListCard002 hidden");
}

TEST_F(ListsTest, CurrentIndexWrapsAtTheEndsWithoutModulo) {
    ListCardAdapter* adapter = Adapter();
    auto* selector = Child("Selector")->AddComponent<ListCardSelector>();
    adapter->SetItems(Cards(3));
    selector->SetItems(Cards(3));
    struct Case {
        int go, index;
    };
    // A negative index goes to the last item and one past the end to the first, however far off it
    // is. With three items, 7 gives 0, where a modulo would give 1, and -5 gives 2, where a modulo
    // would give 1 or -2.
    const Case cases[] = {{-5, 2}, {3, 0}, {7, 0}, {1, 1}, {2, 2}, {-1, 2}};
    // Generic so that adapter and selector pass through the same checks. A failed ASSERT inside
    // leaves just this lambda, and the test carries on with the next list.
    auto check = [&](auto* list) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.go);
            ListCard* got = list->Goto(c.go);
            EXPECT_EQ(list->CurrentIndex(), c.index);
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->title, "card" + std::to_string(c.index));
        }
        // Starting from the last item makes Next cross the end to card0, and Last then goes from
        // there to card2.
        list->Goto(2);
        EXPECT_EQ(list->Next()->title, "card0");
        EXPECT_EQ(list->Last()->title, "card2");
        EXPECT_EQ(list->GetItem(3), nullptr);
    };
    check(adapter);
    check(selector);

    // No items: nothing is current, and nothing fails.
    auto* empty = Child("Empty")->AddComponent<ListCardSelector>();
    // This selector was never given items, so Items itself is null, not an empty list.
    EXPECT_EQ(empty->Next(), nullptr);
    EXPECT_EQ(empty->Items(), nullptr);
}

class ToasterTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        toaster = Child("_UIToaster")->AddComponent<RecordingToaster>();
        toaster->showTime = 0.99f;  // ends in the 50th frame of 0.02 s, clear of rounding
        engine->Step(1);        // its first frame registers it on the bus
    }
    static void Post(const std::string& content, UIToaster::UIToastType type = UIToaster::UIToastType::Queue) {
        Toast t;
        t.content = content;
        t.toastType = type;
        Qv::Events::EventManager::Instance().Post(t);
    }
    // The frame of the record, counted from the first.
    std::vector<std::string> Timeline() const {
        // Frames are given relative to the first record, so the expected numbers do not depend on
        // how many frames ran in SetUp. With nothing recorded the loop is skipped and frames[0] is
        // not read.
        std::vector<std::string> out;
        for (size_t i = 0; i < toaster->seen.size(); ++i)
            out.push_back(toaster->seen[i] + " @" + std::to_string(toaster->frames[i] - toaster->frames[0]));
        return out;
    }

    RecordingToaster* toaster = nullptr;
};

TEST_F(ToasterTest, QueuedToastsFollowEachOtherAFrameApart) {
    Post("one");
    Post("two");
    engine->Step(120);
    // A toast stays up for 50 frames and the next one is shown in the frame after the hide: 0 to
    // 50, then 51 to 101. The 120 frames stepped cover both.
    EXPECT_EQ(Timeline(), (std::vector<std::string>{"show one @0", "hide one @50", "show two @51", "hide two @101"}));
    EXPECT_TRUE(toaster->uiToastEvents.empty());
    EXPECT_EQ(toaster->uiToastEvent, nullptr);
}

TEST_F(ToasterTest, NowToastReplacesTheOneOnScreenWhichIsHiddenOnce) {
    Post("one");
    Post("later");
    engine->Step(10);
    Post("urgent", UIToaster::UIToastType::Now);
    EXPECT_EQ(toaster->seen.back(), "hide one");  // at once, inside the post
    engine->Step(200);
    // "one" appears in the first of the ten frames, so the post after the tenth hides it at 9.
    // "urgent" follows a frame later and lasts from 10 to 60, ahead of "later", which was queued
    // before it and now runs from 61 to 111.
    EXPECT_EQ(Timeline(), (std::vector<std::string>{"show one @0", "hide one @9", "show urgent @10", "hide urgent @60",
                                                    "show later @61", "hide later @111"}));
}

TEST_F(ToasterTest, FailingShowIsLoggedAndTheQueueGoesOn) {
    Post("faulty");
    Post("fine");
    engine->Step(120);
    EXPECT_TRUE(logs.contains("no room for the toast"));
    EXPECT_EQ(toaster->seen, (std::vector<std::string>{"hide faulty", "show fine", "hide fine"}));
}

TEST_F(ToasterTest, DestroyedToasterNoLongerListens) {
    // The toaster pointer must not be used from here on. Passing means that the post and the
    // frames after it run without a crash, as there is no object left to inspect.
    eng::Destroy(toaster->gameObject());
    engine->Step(1);
    Post("nobody hears this");  // would reach a dead toaster if it were still registered
    engine->Step(5);
    SUCCEED();
}

}  // namespace
