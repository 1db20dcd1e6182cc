/*
 * Tests calls that pass through message handlers before and after they reach the real method.
 * Sample classes derived from ContextBoundObject name their handlers in an annotation at
 * registration; a property access, Invoke or a Begin call is then wrapped in a message and taken
 * through pre steps, the real member and post steps. Handlers and real members write their steps
 * to one shared trace, which the tests take and compare. The last tests cover handlers that cannot
 * be used and the logging handler.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/aop/AopAttributeHelper.h"
#include "framework/aop/AopClassAttribute.h"
#include "framework/aop/AsyncCall.h"
#include "framework/aop/ContextBoundObject.h"
#include "framework/aop/ReturnMessage.h"
#include "framework/aop/TestMessageHandler.h"

namespace AopSamples {

using namespace Qv::Aop;

// Guards g_trace, so that steps recorded on another thread during an asynchronous call do not race
// with the test.
std::mutex g_mutex;
std::vector<std::string> g_trace;
void Trace(std::string s) {
    std::lock_guard lock(g_mutex);
    g_trace.push_back(std::move(s));
}
// Empties the trace as it returns it, so two checks in a row see just the steps since the previous
// one.
std::vector<std::string> TakeTrace() {
    std::lock_guard lock(g_mutex);
    return std::exchange(g_trace, {});
}

// The reference cast throws std::bad_cast for another kind of message instead of giving null. The
// result points into the message and lives no longer than it.
const MethodCallMessage& CallOf(const std::shared_ptr<IMessage>& m) { return dynamic_cast<const MethodCallMessage&>(*m); }

// Records its steps; on reads, replaces the result by the value plus 100.
class First : public IMessageHandler {
    ENG_CLASS(First, IMessageHandler)
    static inline int made = 0;
    First() { ++made; }
    void SyncPreprocess(const std::shared_ptr<IMessage>& m) override {
        Trace("First.pre " + CallOf(m).MethodName());
        // The name is tested first, so the argument is read as an int just for set_Value; the
        // string of set_Label would make the cast throw.
        if (CallOf(m).MethodName() == "set_Value" && std::any_cast<int>(CallOf(m).GetArg(0)) < 0) throw std::invalid_argument("negative");
    }
    void SyncPostprocess(const std::shared_ptr<IMessage>& m, std::shared_ptr<IMessage>& result) override {
        Trace("First.post " + CallOf(m).MethodName());
        // Other getters are left alone: the string from get_Label would not survive the cast to
        // int below.
        if (!AopAttributeHelper::IsGetMethod(*m) || CallOf(m).MethodName() != "get_Value") return;
        auto& ret = dynamic_cast<const ReturnMessage&>(*result);
        const auto& call = CallOf(m);
        // The reference to the old result is read before the assignment, which may free the old
        // message. The new one carries the same arguments and call context, and because result is
        // passed by reference, later handlers and the caller get it.
        result = std::make_shared<ReturnMessage>(std::any(std::any_cast<int>(ret.ReturnValue()) + 100), call.Args(), call.ArgCount(),
                                                 call.CallContext(), std::dynamic_pointer_cast<const MethodCallMessage>(m));
    }
    void AyncPreprocess(const std::shared_ptr<IMessage>& m) override { Trace("First.apre " + CallOf(m).MethodName()); }
    void AyncPostprocess(const std::shared_ptr<IMessage>& m, std::shared_ptr<IMessageCtrl>&) override {
        Trace("First.apost " + CallOf(m).MethodName());
    }
};

// Records its steps and the result it sees.
class Second : public IMessageHandler {
    ENG_CLASS(Second, IMessageHandler)
    void SyncPreprocess(const std::shared_ptr<IMessage>& m) override { Trace("Second.pre " + CallOf(m).MethodName()); }
    void SyncPostprocess(const std::shared_ptr<IMessage>& m, std::shared_ptr<IMessage>& result) override {
        auto& ret = dynamic_cast<const ReturnMessage&>(*result);
        // A setter has no value to return, so its text after "saw" is empty.
        Trace("Second.post " + CallOf(m).MethodName() + " saw " + eng::AnyToText(ret.ReturnValue()));
    }
    void AyncPreprocess(const std::shared_ptr<IMessage>& m) override { Trace("Second.apre " + CallOf(m).MethodName()); }
    void AyncPostprocess(const std::shared_ptr<IMessage>& m, std::shared_ptr<IMessageCtrl>&) override {
        Trace("Second.apost " + CallOf(m).MethodName());
    }
};

class NotAHandler {
    ENG_STRUCT(NotAHandler)
};

// A real handler type, but with no default constructor, so the framework cannot create one; Broken
// lists it.
class Unmakeable : public IMessageHandler {
    ENG_CLASS(Unmakeable, IMessageHandler)
    explicit Unmakeable(int) {}
    void SyncPreprocess(const std::shared_ptr<IMessage>&) override {}
    void SyncPostprocess(const std::shared_ptr<IMessage>&, std::shared_ptr<IMessage>&) override {}
    void AyncPreprocess(const std::shared_ptr<IMessage>&) override {}
    void AyncPostprocess(const std::shared_ptr<IMessage>&, std::shared_ptr<IMessageCtrl>&) override {}
};

class Mark : public eng::Annotation {
public:
    explicit Mark(std::string v = {}) : value(std::move(v)) {}
    std::string value;
};

// The properties are reached through generated accessors, such as Value() and setValue(), which go
// through the handlers to RealValue and SetRealValue. Add is an ordinary member: a direct call
// would bypass the handlers, so the tests call it through Invoke.
class Counter : public ContextBoundObject {
    ENG_CLASS(Counter, ContextBoundObject)
    QV_AOP_PROPERTY(int, Value)
    QV_AOP_PROPERTY(std::string, Label)
    int Add(int a, int b) {
        Trace("call Add");
        return a + b + value_;
    }
    // Reads the field without a message, so a check of the stored value leaves no trace and misses
    // First's added 100.
    int raw() const { return value_; }

private:
    int RealValue() const {
        Trace("call get_Value");
        return value_;
    }
    void SetRealValue(int v) {
        Trace("call set_Value");
        value_ = v;
    }
    int value_ = 0;
    std::string label_;
};

// Inherits the mark and the handlers.
class SubCounter : public Counter {
    ENG_CLASS(SubCounter, Counter)
};

class Skipping : public ContextBoundObject {
    ENG_CLASS(Skipping, ContextBoundObject)
    QV_AOP_PROPERTY(int, Value)

private:
    int value_ = 0;
};

class Broken : public ContextBoundObject {
    ENG_CLASS(Broken, ContextBoundObject)
    QV_AOP_PROPERTY(int, Value)

private:
    int value_ = 0;
};

class Demo : public ContextBoundObject {
    ENG_CLASS(Demo, ContextBoundObject)
    QV_AOP_PROPERTY(int, Value)
    void Ping(std::string) {}

private:
    int value_ = 0;
};

}  // namespace AopSamples

using namespace AopSamples;

ENG_REGISTER(AopSamples::First) {}
ENG_REGISTER(AopSamples::Second) {}
ENG_REGISTER(AopSamples::NotAHandler) {}
ENG_REGISTER(AopSamples::Unmakeable) {}
ENG_REGISTER(AopSamples::Counter) {
    // The order here is the order of the steps: First runs before Second in the pre steps and in
    // the post steps too.
    ENG_ANNOTATE(AopClassAttribute::Of<First, Second>());
    ENG_PROPERTY(Value, RealValue, SetRealValue).Annotate(Mark("value")).Annotate(AopPropertyAttribute("prop"));
    // Reads and writes label_ directly, so a Label access records no call step.
    ENG_AUTO_PROPERTY(Label, label_);
    ENG_METHOD(Add).Annotate(AopMethodAttribute("adds"));
}
ENG_REGISTER(AopSamples::SubCounter) {}
ENG_REGISTER(AopSamples::Skipping) {
    ENG_ANNOTATE(AopClassAttribute::Of<NotAHandler, Second>());
    ENG_AUTO_PROPERTY(Value, value_);
}
ENG_REGISTER(AopSamples::Broken) {
    ENG_ANNOTATE(AopClassAttribute::Of<Second, Unmakeable>());
    ENG_AUTO_PROPERTY(Value, value_);
}
ENG_REGISTER(AopSamples::Demo) {
    ENG_ANNOTATE(AopClassAttribute::Of<TestMessageHandler>());
    ENG_AUTO_PROPERTY(Value, value_);
    ENG_METHOD(Ping).Annotate(AopMethodAttribute("pinged"));
}

namespace {

class Interception : public ::testing::Test {
protected:
    void SetUp() override { TakeTrace(); }
};

TEST_F(Interception, FourStepsInOrderAroundACallWithAReplacedResult) {
    Counter c;
    c.setValue(5);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"First.pre set_Value", "Second.pre set_Value", "call set_Value",
                                                     "First.post set_Value", "Second.post set_Value saw "}));
    // First replaces the read; Second sees the replacement; the caller gets what Second left.
    EXPECT_EQ(c.Value(), 105);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"First.pre get_Value", "Second.pre get_Value", "call get_Value",
                                                     "First.post get_Value", "Second.post get_Value saw 105"}));
    EXPECT_EQ(c.raw(), 5);
}

TEST_F(Interception, EveryCallPassesTheHandlersAndErrorsReachTheCaller) {
    Counter c;
    c.setValue(1);
    TakeTrace();
    EXPECT_EQ(c.Invoke<int>("Add", 2, 3), 6);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"First.pre Add", "Second.pre Add", "call Add", "First.post Add",
                                                     "Second.post Add saw 6"}));
    // A failing pre-step ends the call before the real method and skips the rest.
    EXPECT_THROW(c.setValue(-1), std::invalid_argument);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"First.pre set_Value"}));
    EXPECT_EQ(c.raw(), 1);
    // The name is looked up after the pre steps, so this leaves two entries in the trace, which
    // the count below includes.
    EXPECT_THROW(c.Invoke("Nope"), std::invalid_argument);

    SubCounter s;
    s.setLabel("sub");
    EXPECT_EQ(s.Label(), "sub");
    // Two pre steps from Nope, then four handler steps each for setLabel and Label: 2 + 4 + 4 =
    // 10.
    EXPECT_EQ(TakeTrace().size(), 10u);
}

TEST_F(Interception, HandlersAreSharedByEveryInstance) {
    Counter a, b;
    a.Activate();
    b.Activate();
    // Still one after two objects, and after the Counters of earlier tests in the same run,
    // because handlers are kept by type.
    EXPECT_EQ(First::made, 1);
    EXPECT_EQ(AopAttributeHelper::GetMessageHandler(First::StaticType()), AopAttributeHelper::GetMessageHandler(First::StaticType()));
    auto* sa = dynamic_cast<AopMessageSink*>(&a.Sink());
    auto* sb = dynamic_cast<AopMessageSink*>(&b.Sink());
    ASSERT_TRUE(sa && sb);
    EXPECT_NE(sa, sb);
    EXPECT_EQ(sa->messageHandlers, sb->messageHandlers);
}

TEST_F(Interception, LookupsOfPropertiesAndAnnotations) {
    Counter c;
    eng::ObjectView view = eng::ObjectView::Of(&c);
    // Accessor messages carry no method info; the property is found from the name after its get_
    // or set_ prefix.
    MethodCallMessage get(view, "get_Value", nullptr, {});
    MethodCallMessage set(view, "set_Value", nullptr, {std::any(1)});
    MethodCallMessage add(view, "Add", Counter::StaticType().FindMethod("Add"), {std::any(1), std::any(2)});
    EXPECT_EQ(get.TypeName(), "AopSamples.Counter, framework_tests");

    const eng::FieldInfo* value = Counter::StaticType().FindField("Value");
    EXPECT_EQ(AopAttributeHelper::GetPropertyInfo(get), value);
    EXPECT_EQ(AopAttributeHelper::GetPropertyInfo(set), value);
    EXPECT_EQ(AopAttributeHelper::GetPropertyInfo(MethodCallMessage(view, "get_Nope", nullptr, {})), nullptr);
    // A name shorter than the four-character prefix throws, while a proper prefix with an unknown
    // property gives null.
    EXPECT_THROW(AopAttributeHelper::GetPropertyInfo(MethodCallMessage(view, "Go", nullptr, {})), std::out_of_range);

    EXPECT_TRUE(AopAttributeHelper::IsGetMethod(get));
    EXPECT_FALSE(AopAttributeHelper::IsSetMethod(get));
    EXPECT_TRUE(AopAttributeHelper::IsSetMethod(set));
    EXPECT_FALSE(AopAttributeHelper::IsGetMethod(add));
    EXPECT_FALSE(AopAttributeHelper::IsSetMethod(add));

    // Two kinds on one call, each answered, and the same again from the tables.
    const Mark* mark = AopAttributeHelper::GetAttr<Mark>(set);
    const AopPropertyAttribute* prop = AopAttributeHelper::GetPropertyAttr(set);
    ASSERT_TRUE(mark && prop);
    EXPECT_EQ(mark->value, "value");
    EXPECT_EQ(prop->Test, "prop");
    // The getter and the setter belong to one property, so both lead to the same annotation
    // object, not to equal copies.
    EXPECT_EQ(AopAttributeHelper::GetAttr<Mark>(get), mark);
    EXPECT_EQ(AopAttributeHelper::GetPropertyAttr(set), prop);
    EXPECT_EQ(AopAttributeHelper::GetAttr<AopMethodAttribute>(set), nullptr);
    EXPECT_EQ(AopAttributeHelper::GetMethodAttr(add)->Test, "adds");
    EXPECT_EQ(AopAttributeHelper::GetMethodAttr(get), nullptr);
    // Through a subclass the same property and marks are found.
    SubCounter s;
    EXPECT_EQ(AopAttributeHelper::GetAttr<Mark>(MethodCallMessage(eng::ObjectView::Of(&s), "get_Value", nullptr, {})), mark);
}

TEST_F(Interception, AsynchronousCallsRunTheAsynchronousSteps) {
    // The sink that receives the finished call. It ends its chain, having no next sink, and
    // returns the message unchanged.
    class Reply : public IMessageSink {
    public:
        std::shared_ptr<IMessage> SyncProcessMessage(const std::shared_ptr<IMessage>& msg) override {
            Trace("reply");
            return msg;
        }
        std::shared_ptr<IMessageCtrl> AsyncProcessMessage(const std::shared_ptr<IMessage>&, const std::shared_ptr<IMessageSink>&) override {
            return nullptr;
        }
        IMessageSink* NextSink() const override { return nullptr; }
    };
    Counter c;
    auto ctrl = c.BeginSetProperty("Value", std::any(7), std::make_shared<Reply>());
    auto result = std::dynamic_pointer_cast<ReturnMessage>(AsyncCall::Wait(ctrl));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Exception());
    EXPECT_EQ(c.raw(), 7);
    auto trace = TakeTrace();
    auto count = [&](const std::string& s) { return std::count(trace.begin(), trace.end(), s); };
    // The asynchronous pre steps come first, in handler order. For the rest the test fixes the
    // count and the order of the two post steps, but not where the reply falls.
    EXPECT_EQ(trace[0], "First.apre set_Value");
    EXPECT_EQ(trace[1], "Second.apre set_Value");
    for (const char* s : {"call set_Value", "First.apost set_Value", "Second.apost set_Value", "reply"}) EXPECT_EQ(count(s), 1) << s;
    EXPECT_LT(std::find(trace.begin(), trace.end(), "First.apost set_Value"), std::find(trace.begin(), trace.end(), "Second.apost set_Value"));
    EXPECT_EQ(count("First.pre set_Value"), 0);

    // An error in the real call travels in the result.
    auto bad = std::dynamic_pointer_cast<ReturnMessage>(AsyncCall::Wait(c.BeginSetProperty("Value", std::any(std::string("x")))));
    ASSERT_TRUE(bad);
    EXPECT_THROW(std::rethrow_exception(bad->Exception()), std::bad_any_cast);
}

TEST_F(Interception, NonHandlersAreSkippedAndUnmakeableHandlersFailCreation) {
    eng::LogCapture log;
    Skipping s;
    s.setValue(3);
    EXPECT_EQ(s.Value(), 3);
    EXPECT_TRUE(log.contains("AopSamples.NotAHandler is no message handler"));
    EXPECT_EQ(dynamic_cast<AopMessageSink&>(s.Sink()).messageHandlers.size(), 1u);
    EXPECT_EQ(AopAttributeHelper::GetMessageHandler(NotAHandler::StaticType()), nullptr);

    // New builds the handler chain and so fails at once. Plain construction does not, and the
    // error comes with the first property access.
    EXPECT_THROW(ContextBoundObject::New<Broken>(), std::runtime_error);
    Broken b;
    EXPECT_THROW(b.setValue(1), std::runtime_error);
}

TEST_F(Interception, DemonstrationHandlerLogsEachStep) {
    eng::LogCapture log;
    Demo d;
    d.setValue(5);
    d.Invoke("Ping", std::string("hi"));
    d.BeginGetProperty("Value");
    // At most one, since the shared handler may have been made before the capture began.
    EXPECT_LE(log.count("new TestMessageHandler"), 1u);
    // One for setValue and one for Ping; BeginGetProperty uses the asynchronous steps, which are
    // logged under another name.
    EXPECT_EQ(log.count("SyncPreprocess"), 2u);
    EXPECT_TRUE(log.contains("Method:set_Value, params:1\nparam[0]:5\n"));
    EXPECT_TRUE(log.contains("Method:Ping, params:1\nparam[0]:hi\n"));
    EXPECT_TRUE(log.contains("pinged"));
    EXPECT_TRUE(log.contains("AyncPreprocess"));
    EXPECT_TRUE(log.contains("AyncPostprocess"));
}

}  // namespace
