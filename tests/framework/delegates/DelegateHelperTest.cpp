/*
 * Checks that the handlers of an object's event can be listed and removed from outside, given only
 * the event's name. The sample button keeps its handlers in one list under key objects, and its
 * registration exposes the list, the keys and the events by name. Listing needs the list and the
 * key, and gives nothing when either is missing; removal also needs a public event.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/delegates/DelegateHelper.h"

namespace DelegateSamples {

using Qv::Cs::Delegates::Delegate;
using Qv::Cs::Delegates::EventHandlerList;
using Qv::Cs::Delegates::EventKey;

// Keeps the handlers of its events in one list, keyed by static key objects.
class Button {
    ENG_CLASS(Button, void)
    virtual ~Button() = default;
    void add_Click(Delegate d) { events_.AddHandler(Click, d); }
    void remove_Click(Delegate d) { events_.RemoveHandler(Click, d); }
    void add_Hover(Delegate d) { events_.AddHandler(Hover, d); }
    void remove_Hover(Delegate d) { events_.RemoveHandler(Hover, d); }
    void Press() { events_.Raise(Click); }

private:
    // Const, yet it hands out the live list and not a copy, so callers reach the button's own
    // handlers.
    EventHandlerList* Events() const { return const_cast<EventHandlerList*>(&events_); }
    // Only the addresses matter: both objects hold 0, but being distinct objects they give Click
    // and Hover different keys.
    static inline const char clickKey = 0;
    static inline const char hoverKey = 0;
    static inline EventKey Click = &clickKey;
    static inline EventKey Hover = &hoverKey;
    EventHandlerList events_;
};

class Plain {
    ENG_STRUCT(Plain)
    int x = 0;
};

}  // namespace DelegateSamples

using namespace DelegateSamples;

ENG_REGISTER(DelegateSamples::Button) {
    eng_builder.Property("Events", &Self::Events).Private();
    // Click names both a field and an event: the field holds the key, the event holds the add and
    // remove methods. Listing works although the field is private.
    ENG_FIELD(Click).Private();
    ENG_FIELD(Hover).Private();
    ENG_EVENT(Click, add_Click, remove_Click);
    ENG_EVENT(Hover, add_Hover, remove_Hover).Private();
}
ENG_REGISTER(DelegateSamples::Plain) { ENG_FIELD(x); }

namespace {

using Qv::Cs::Delegates::DelegateHelper;

TEST(DelegateHelper, ListsAndRemovesAnEventsHandlers) {
    Button b;
    std::vector<std::string> calls;
    Delegate first([&](const std::any&) { calls.push_back("first"); });
    Delegate second([&](const std::any&) { calls.push_back("second"); });
    b.add_Click(first);
    b.add_Click(second);
    auto list = DelegateHelper::GetObjectEventList(&b, "Click");
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<Delegate>{first, second}));

    DelegateHelper::RemoveEvent(&b, "Click");
    b.Press();
    EXPECT_TRUE(calls.empty());
    // After removal the result is an empty list, not the missing value that a button gives before
    // its first handler is added.
    EXPECT_EQ(DelegateHelper::GetObjectEventList(&b, "Click"), std::vector<Delegate>{});
}

TEST(DelegateHelper, MissingPiecesGiveNothing) {
    Button b;
    Plain p;
    EXPECT_FALSE(DelegateHelper::GetObjectEventList(&b, "Click"));  // no chain stored yet
    EXPECT_FALSE(DelegateHelper::GetObjectEventList(&b, "Nope"));   // no key field
    EXPECT_FALSE(DelegateHelper::GetObjectEventList(&p, "Click"));  // no Events property
    EXPECT_FALSE(DelegateHelper::GetObjectEventList(static_cast<Button*>(nullptr), "Click"));
    // Without the needed pieces removal does nothing and does not throw.
    DelegateHelper::RemoveEvent(&p, "Click");
}

TEST(DelegateHelper, RemovingThroughANonPublicEventIsAnError) {
    Button b;
    b.add_Hover(Delegate([](const std::any&) {}));
    EXPECT_THROW(DelegateHelper::RemoveEvent(&b, "Hover"), std::runtime_error);
}

}  // namespace
