/*
 * Runs the HTTP routines against a loopback server and checks what the callback gets, what is
 * logged and in which order. The fixture tests start a routine on a component, step the engine
 * until an outcome line appears in the captured log, then compare the recorded results with the
 * requests the server kept. Waiting on the log works because the callback is expected to run
 * before the outcome is logged. The two tests outside the fixture need neither engine nor server.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "persistence/http/HttpUtils.h"
#include "tests/persistence/http/LoopbackHttpServer.h"

// The routines are private: nothing in the game starts them.
struct HttpUtilsTestAccess {
    static eng::Routine Get(std::string url, HttpUtils::Callback cb) { return HttpUtils::Get(std::move(url), std::move(cb)); }
    static eng::Routine Post(std::string url, HttpUtils::Form form, HttpUtils::Callback cb) {
        return HttpUtils::Post(std::move(url), std::move(form), std::move(cb));
    }
};

namespace {

// Has no behaviour of its own; it gives the routines an owner whose destruction can be tested.
class Caller : public eng::Component {
    ENG_OBJECT(Caller, eng::Component)
};

}  // namespace

ENG_REGISTER(Caller) {}

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct HttpUtilsTest : ::testing::Test {
    eng::Engine engine;
    eng::LogCapture log;
    // Members are built in declaration order, so the engine already exists when this object is
    // created. On teardown the server goes first, joining its thread while the engine is still
    // there.
    Caller* caller = (new eng::GameObject("caller"))->AddComponent<Caller>();
    LoopbackHttpServer server{{{"/hello", {200, "OK", "hello there"}}, {"/broken", {500, "Internal Server Error", "it broke"}}}};

    std::vector<HttpUtils::FinishedRequest> seen;
    // Whether the outcome line was already logged when the callback ran.
    std::vector<bool> loggedBeforeCallback;

    // The callback holds the fixture's address, so it must not outlive the test. It pushes to both
    // vectors on each call, so equal indexes describe the same call.
    HttpUtils::Callback Record() {
        return [this](const HttpUtils::FinishedRequest& r) {
            loggedBeforeCallback.push_back(log.contains("request result :") || log.contains("error is :"));
            seen.push_back(r);
        };
    }
    // Frames until the outcome is logged; bounded by wall time.
    bool RunUntilLogged() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            // One frame per round; the short sleep below leaves the transfer some time between
            // frames.
            engine.Step(1);
            // Matches any outcome line in the log, old ones included, so the log must be cleared
            // before a second request in the same test.
            if (log.contains("request result :") || log.contains("error is :")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

TEST_F(HttpUtilsTest, GetHandsTheBodyToTheCallbackThenLogsIt) {
    caller->StartRoutine(HttpUtilsTestAccess::Get(server.url("/hello"), Record()));
    ASSERT_TRUE(RunUntilLogged());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].error.has_value());
    EXPECT_EQ(seen[0].text, "hello there");
    EXPECT_EQ(seen[0].responseCode, 200);
    // False means the callback ran first and the outcome was logged after it.
    EXPECT_FALSE(loggedBeforeCallback[0]);
    EXPECT_TRUE(log.contains("request result :hello there"));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
}

TEST_F(HttpUtilsTest, PostSendsTheFieldsAsAnEncodedFormInTheirOrder) {
    HttpUtils::Form form{{"name", "Li Si"}, {"score", "10&20=30"}, {"city", "Zürich"}, {"empty", ""}};
    caller->StartRoutine(HttpUtilsTestAccess::Post(server.url("/echo"), form, Record()));
    ASSERT_TRUE(RunUntilLogged());
    ASSERT_EQ(server.requests().size(), 1u);
    const auto req = server.requests()[0];
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.contentType, "application/x-www-form-urlencoded");
    // A space becomes "+", while "&" and "=" inside a value become %26 and %3D so that they can't
    // split fields. The "ü" is sent as its two UTF-8 bytes, C3 BC, and an empty value keeps its
    // name and "=".
    EXPECT_EQ(req.body, "name=Li+Si&score=10%2620%3D30&city=Z%C3%BCrich&empty=");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, req.body);
    EXPECT_TRUE(log.contains("request result :name=Li+Si"));
}

TEST_F(HttpUtilsTest, AnEmptyFormIsStillAPost) {
    caller->StartRoutine(HttpUtilsTestAccess::Post(server.url("/echo"), {}, Record()));
    ASSERT_TRUE(RunUntilLogged());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].body, "");
}

TEST_F(HttpUtilsTest, FailuresReachTheCallbackOnceAndAreLoggedAsErrors) {
    struct Case {
        std::string name;
        std::string url;
        std::string errorPart;
        long code;
    };
    // An errorPart that lacks its first letter matches with either capitalisation. The code is 0
    // where no HTTP response was received.
    const std::vector<Case> cases{
        {"error status", server.url("/broken"), "HTTP/1.1 500 Internal Server Error", 500},
        {"unknown page", server.url("/nowhere"), "HTTP/1.1 404 Not Found", 404},
        {"unreachable port", "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/hello", "onnect", 0},
        // Only http and https are fetched: a URL must never read local files.
        {"file scheme", "file:///etc/hostname", "rotocol", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without these resets RunUntilLogged would stop at the previous case's line and seen[0]
        // would be an old result.
        seen.clear();
        loggedBeforeCallback.clear();
        log.clear();
        caller->StartRoutine(HttpUtilsTestAccess::Get(c.url, Record()));
        ASSERT_TRUE(RunUntilLogged());
        engine.Step(2);  // nothing more arrives
        ASSERT_EQ(seen.size(), 1u);
        ASSERT_TRUE(seen[0].error.has_value());
        EXPECT_THAT(*seen[0].error, HasSubstr(c.errorPart));
        EXPECT_EQ(seen[0].responseCode, c.code);
        EXPECT_FALSE(loggedBeforeCallback[0]);
        EXPECT_EQ(log.count("error is :" + *seen[0].error), 1u);
        EXPECT_FALSE(log.contains("request result :"));
    }
    // The body of an error status still comes through.
    log.clear();
    seen.clear();
    caller->StartRoutine(HttpUtilsTestAccess::Get(server.url("/broken"), Record()));
    ASSERT_TRUE(RunUntilLogged());
    // Uses at(), so a missing result throws instead of reading past the end.
    EXPECT_EQ(seen.at(0).text, "it broke");
}

TEST_F(HttpUtilsTest, ARequestWhoseOwnerIsDestroyedCallsNothing) {
    caller->StartRoutine(HttpUtilsTestAccess::Get(server.url("/stall"), Record()));
    // Waits until the server has recorded the request, so that the owner is destroyed while the
    // request is in flight. The loop gives up after 20 rounds.
    for (int i = 0; i < 20 && server.requests().empty(); ++i) {
        engine.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    eng::Destroy(caller->gameObject());
    // Five more frames give a late callback or log line the chance to show up.
    engine.Step(5);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(log.contains("error is :"));
    EXPECT_FALSE(log.contains("request result :"));
}

TEST(HttpUtilsForm, ARequestNeedsACallback) {
    // The routine is never started here, so the exception has to come from the call itself, not
    // from a first step.
    EXPECT_THROW(HttpUtilsTestAccess::Get("http://127.0.0.1:1/", {}), std::invalid_argument);
    EXPECT_THROW(HttpUtilsTestAccess::Post("http://127.0.0.1:1/", {}, {}), std::invalid_argument);
}

TEST(HttpUtilsForm, EncodesLikeAnHtmlForm) {
    EXPECT_EQ(HttpUtils::EncodeForm({}), "");
    // A literal "+" must become %2B because a bare one stands for a space. Of the punctuation in
    // the second value only "*" stays as it is.
    EXPECT_EQ(HttpUtils::EncodeForm({{"a b", "c+d"}, {"x", "~!*'()"}}), "a+b=c%2Bd&x=%7E%21*%27%28%29");
}

}  // namespace
