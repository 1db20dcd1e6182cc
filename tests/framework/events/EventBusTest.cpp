/*
 * Exercises event delivery by having recorders write one line per call into a shared log, so a
 * single vector comparison shows both who was called and in what order. Posts go first past the
 * veto handlers and then, unless one consumed the event, to the listeners. The tests cover
 * ordering, equality of rebuilt listeners, failures, changes made in the middle of a post,
 * clearing and delayed posts. The last groups check the process-wide bus and a latch that fires
 * once after its named parts have reported. Delayed posts need a running engine and an owning
 * component, which is why one test builds both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/events/Bus.h"
#include "framework/events/EventManager.h"
#include "framework/events/Subscribing.h"

namespace {

using Qv::Events::Bus;
using Qv::Events::Listener;
using Qv::Events::VetoHandler;

struct Ping : Qv::Events::IEvent {
    int n = 0;
};
struct Base : Qv::Events::IEvent {};
struct Derived : Base {};

// Built as an aggregate from a name and a log pointer, so these two members must stay first and in
// this order; consume then takes its default of false. Listeners are bound to a recorder's
// address, so a recorder has to stay where it is while it is registered.
struct Recorder {
    std::string name;
    std::vector<std::string>* log;
    void OnPing(Ping& p) { log->push_back(name + std::to_string(p.n)); }
    void OnBase(Base&) { log->push_back(name + ".base"); }
    void OnDerived(Derived&) { log->push_back(name + ".derived"); }
    bool Veto(Ping&) {
        // Logged before the answer is returned, so the log shows that a handler was asked whatever
        // it decided.
        log->push_back(name + ".veto");
        return consume;
    }
    bool consume = false;
};

class BusHost : public eng::Component {
    ENG_OBJECT(BusHost, eng::Component)
};

}  // namespace

ENG_REGISTER(BusHost) {}

namespace {

struct EventBusTest : ::testing::Test {
    // Googletest builds a new fixture for each test, so these tests start with an empty bus, an
    // empty log and recorders that do not consume.
    Bus bus;
    std::vector<std::string> log;
    Recorder a{"A", &log}, b{"B", &log}, c{"C", &log};
};

TEST_F(EventBusTest, ListenersRunLastRegisteredFirstAndOnceEach) {
    bus.Register(Listener<Ping>(&a, &Recorder::OnPing));
    bus.Register(Listener<Ping>(&b, &Recorder::OnPing));
    bus.Register(Listener<Ping>(&c, &Recorder::OnPing));
    bus.Register(Listener<Ping>(&a, &Recorder::OnPing));  // made anew: equal, not added
    Ping p;
    p.n = 1;
    bus.Post(p);
    EXPECT_EQ(log, (std::vector<std::string>{"C1", "B1", "A1"}));

    // A listener built anew from the same target and method unregisters the first.
    bus.Unregister(Listener<Ping>(&b, &Recorder::OnPing));
    log.clear();
    // A fresh Ping carries n = 0, so these lines end in 0 and cannot be mistaken for the earlier
    // ones ending in 1.
    bus.Post(Ping{});
    EXPECT_EQ(log, (std::vector<std::string>{"C0", "A0"}));
}

TEST_F(EventBusTest, VetoHandlersAreAllAskedAndAnyTrueConsumes) {
    bus.Register(Listener<Ping>(&c, &Recorder::OnPing));
    a.consume = true;
    bus.RegisterHandler(VetoHandler<Ping>(&a, &Recorder::Veto));
    bus.RegisterHandler(VetoHandler<Ping>(&b, &Recorder::Veto));
    bus.Post(Ping{});
    // A consumes, yet B is still asked, so an early true does not cut the round short. Handlers
    // run in registration order, the reverse of listeners, and C0 is absent because the event was
    // consumed.
    EXPECT_EQ(log, (std::vector<std::string>{"A.veto", "B.veto"}));  // no listener

    a.consume = false;
    log.clear();
    bus.Post(Ping{});
    EXPECT_EQ(log, (std::vector<std::string>{"A.veto", "B.veto", "C0"}));
}

TEST_F(EventBusTest, FailingVetoHandlerStopsThePostButAFailingListenerIsLoggedAndSkipped) {
    bus.Register(Listener<Ping>(&a, &Recorder::OnPing));
    // Registered last and therefore run first, so the throw comes before A's turn. A0 below then
    // proves that delivery goes on after a failure.
    bus.Register(Listener<Ping>(std::function<void(Ping&)>([](Ping&) { throw std::runtime_error("listener broke"); })));
    eng::LogCapture cap;
    bus.Post(Ping{});
    EXPECT_TRUE(cap.contains("listener broke"));
    EXPECT_EQ(log, (std::vector<std::string>{"A0"}));  // the older listener still got it

    // Registered ahead of B's handler and so asked first; its exception leaves Post before B.veto
    // can be logged. A's listener from above is still registered, which makes the empty log below
    // meaningful for listeners too.
    bus.RegisterHandler(VetoHandler<Ping>(std::function<bool(Ping&)>([](Ping&) -> bool { throw std::runtime_error("veto broke"); })));
    bus.RegisterHandler(VetoHandler<Ping>(&b, &Recorder::Veto));
    log.clear();
    Ping p;
    EXPECT_THROW(bus.Post(p), std::runtime_error);
    EXPECT_TRUE(log.empty());  // later handlers not asked, no listener called
}

TEST_F(EventBusTest, KeyIsTheTypeNamedAtTheCall) {
    bus.Register(Listener<Base>(&a, &Recorder::OnBase));
    bus.Register(Listener<Derived>(&b, &Recorder::OnDerived));
    Derived d;
    // The explicit Base selects the Base listeners although the object is a Derived. The later
    // call lets the compiler deduce Derived, and then the Base listener is not reached, so there
    // is no walk up the inheritance chain.
    bus.Post<Base>(d);
    EXPECT_EQ(log, (std::vector<std::string>{"A.base"}));
    log.clear();
    bus.Post(d);
    EXPECT_EQ(log, (std::vector<std::string>{"B.derived"}));
}

TEST_F(EventBusTest, ListChangesDuringDeliveryAreSafe) {
    // C removes itself and A (registered before it), and adds B: this post reaches
    // neither A nor B; the next reaches B and no longer C or A.
    struct Editor {
        Bus* bus;
        Recorder* a;
        Recorder* b;
        std::vector<std::string>* log;
        void OnPing(Ping&) {
            log->push_back("C");
            // Passing this gives the same address that was used to register the editor, so the
            // rebuilt listener compares equal and is found.
            bus->Unregister(Listener<Ping>(this, &Editor::OnPing));
            bus->Unregister(Listener<Ping>(a, &Recorder::OnPing));
            bus->Register(Listener<Ping>(b, &Recorder::OnPing));
        }
    } editor{&bus, &a, &b, &log};
    bus.Register(Listener<Ping>(&a, &Recorder::OnPing));
    // Registered after A, so the editor runs first and can remove A before A's turn comes.
    bus.Register(Listener<Ping>(&editor, &Editor::OnPing));
    bus.Post(Ping{});
    EXPECT_EQ(log, (std::vector<std::string>{"C"}));
    log.clear();
    bus.Post(Ping{});
    EXPECT_EQ(log, (std::vector<std::string>{"B0"}));

    // A handler added by another handler is asked in the same pass.
    log.clear();
    // Logs nothing itself and returns false, so the log holds only the handler it adds and the
    // listener. C's handler also answers false, and the post therefore goes on to B0.
    struct Adder {
        Bus* bus;
        Recorder* c;
        bool Veto(Ping&) {
            bus->RegisterHandler(VetoHandler<Ping>(c, &Recorder::Veto));
            return false;
        }
    } adder{&bus, &c};
    bus.RegisterHandler(VetoHandler<Ping>(&adder, &Adder::Veto));
    bus.Post(Ping{});
    EXPECT_EQ(log, (std::vector<std::string>{"C.veto", "B0"}));
}

TEST_F(EventBusTest, ClearSilencesListenersButKeepsHandlers) {
    bus.Register(Listener<Ping>(&a, &Recorder::OnPing));
    bus.RegisterHandler(VetoHandler<Ping>(&b, &Recorder::Veto));
    // Removes the listeners of this one type; ClearAll further down does so across types. Neither
    // touches the handlers, hence B.veto in both logs.
    bus.Clear<Ping>();
    bus.Post(Ping{});
    EXPECT_EQ(log, (std::vector<std::string>{"B.veto"}));
    bus.Register(Listener<Ping>(&a, &Recorder::OnPing));
    bus.ClearAll();
    log.clear();
    bus.Post(Ping{});
    EXPECT_EQ(log, (std::vector<std::string>{"B.veto"}));
    // The handlers need their own call. Afterwards A0 alone shows both that B is no longer asked
    // and that a listener can be registered again after a clear.
    bus.ClearHandlerAll();
    bus.Register(Listener<Ping>(&a, &Recorder::OnPing));
    log.clear();
    bus.Post(Ping{});
    EXPECT_EQ(log, (std::vector<std::string>{"A0"}));
}

TEST_F(EventBusTest, DelayedPostDeliversToTheListenersOfThatMomentAndEndsWithItsOwner) {
    eng::Engine engine{eng::EngineConfig{.headlessFrameTime = 0.1f}};
    BusHost* host = (new eng::GameObject("host"))->AddComponent<BusHost>();
    auto ping = std::make_shared<Ping>();
    ping->n = 7;
    bus.Post(ping, 0.5f, host);
    bus.Register(Listener<Ping>(&a, &Recorder::OnPing));  // registered after posting
    // Four frames of 0.1 s make 0.4 s, short of the 0.5 s delay. Two more reach 0.6 s, which
    // leaves a frame to spare for rounding near 0.5.
    engine.Step(4);
    EXPECT_TRUE(log.empty());
    engine.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A7"}));

    bus.Post(ping, 0.5f, host);
    // Destroyed while the second post is still waiting. Ten frames are twice the delay, so a post
    // that outlived its owner would have added a second line.
    eng::Destroy(host->gameObject());
    engine.Step(10);
    EXPECT_EQ(log.size(), 1u);  // the owner went first
    // A missing owner is refused by the call itself, not when the delay runs out.
    EXPECT_THROW(bus.Post(ping, 0.5f, nullptr), std::invalid_argument);
}

TEST(EventManagerTest, OneProcessWideBusForwardsEveryOperation) {
    auto& m = Qv::Events::EventManager::Instance();
    EXPECT_EQ(&m, &Qv::Events::EventManager::Instance());
    std::vector<std::string> log;
    Recorder a{"A", &log};
    // This bus outlives the test while the recorder is local, so the listener and the handler both
    // have to be taken off again before the function ends.
    m.Register(Listener<Ping>(&a, &Recorder::OnPing));
    m.Post(Ping{});
    m.RegisterHandler(VetoHandler<Ping>(&a, &Recorder::Veto));
    m.Post(Ping{});
    m.Unregister(Listener<Ping>(&a, &Recorder::OnPing));
    m.ClearHandler<Ping>();
    m.Post(Ping{});
    // The first post gives A0, the second A.veto and then A0, and the third nothing, since
    // listener and handler are gone by then.
    EXPECT_EQ(log, (std::vector<std::string>{"A0", "A.veto", "A0"}));
}

TEST(SubscribingTest, RaisesOnceWhenEveryNameHasReported) {
    Qv::Events::Subscribing latch;
    latch.Add("a", false);
    latch.Add("b", false);
    int raised = 0;
    // Raising needs a subscriber as well as complete names. Had this call closed the latch, the
    // count of 1 further down could not be reached.
    latch.Check();  // no subscriber yet: nothing, and still raisable later
    latch.onSubscribingDone.Subscribe([&] { ++raised; });
    latch.Subscribe("a");
    EXPECT_EQ(raised, 0);
    latch.Subscribe("never-added");
    bool flag = true;
    // Reporting an unknown name must not create an entry for it, otherwise a misspelt name would
    // look like a real one.
    EXPECT_FALSE(latch.TryGetValue("never-added", flag));
    EXPECT_EQ(raised, 0);
    latch.Subscribe("b");
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(latch.done());
    // Repeated reports and checks after completion must not raise again, so the count stays at 1.
    latch.Subscribe("a");
    latch.Check();
    EXPECT_EQ(raised, 1);
}

TEST(SubscribingTest, WithoutSubscriberTheLatchStaysOpen) {
    Qv::Events::Subscribing latch;
    latch.Check();
    EXPECT_FALSE(latch.done());
    int raised = 0;
    latch.onSubscribingDone.Subscribe([&] { ++raised; });
    latch.Check();  // no names: all true
    EXPECT_EQ(raised, 1);
}

}  // namespace
