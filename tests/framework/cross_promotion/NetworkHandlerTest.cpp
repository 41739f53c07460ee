/*
 * Drives the network handler in simulated time against a loopback server and checks results, send
 * times, log lines, the offline flag and the cache of undelivered pings. A test scripts the
 * server's answers for a route, starts a request task and lets Run step the framework until the
 * task completes; the recorded send times then show the retry schedule. The offline flag, the
 * request count and the cached pings are static on NetworkHandler, so one handler's requests
 * change what another one sees. The closing tests cover the bounded ping list and the reset at
 * framework set-up.
 */
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/CrossPromoWaterfallQuery.h"
#include "framework/modules/cross_promotion/networking/CachedRequests.h"
#include "tests/support/CrossPromoServer.h"
#include "tests/support/CrossPromoWorld.h"

namespace {

using Lumora::CrossPromo::WaterfallSource::CachedRequests;
using Lumora::CrossPromo::WaterfallSource::CrossPromoWaterfallQuery;
using Lumora::CrossPromo::WaterfallSource::NetworkHandler;
using Answer = Tests::CrossPromoServer::Answer;

constexpr const char* kQueueRoute = "/api/runtime/queue";
// Shaped like a GUID because masking leaves text of another shape alone; logs must show it as
// a1b2c3d4... and never whole.
constexpr const char* kAdvertisingId = "a1b2c3d4-1111-2222-3333-444455556666";
constexpr double kFrame = 1.0 / 60.0;

class NetworkHandlerTest : public ::testing::Test {
protected:
    NetworkHandlerTest() {
        query.productId = "com.restaurant.idle";
        query.idfa = std::string(kAdvertisingId);
    }

    // Runs the task to its end (or until the simulated limit); its result.
    template <class T>
    std::optional<T> Run(const Engine::Task<T>& task, double limitSeconds = 120.0) {
        framework.RunUntil([&] { return task.IsCompleted(); }, limitSeconds);
        // Keeps a task that never finished apart from one that finished with an empty body or with
        // false.
        if (!task.IsCompleted()) return std::nullopt;
        return task.Result();
    }
    // The URL's path differs from the route so that the server can tell them apart: kQueueRoute
    // replaces /ignored, while the query x=1 is kept.
    Engine::Task<std::string> Post(bool returnEarly = false) {
        return handler.SendJsonPostAsync(server.Url("/ignored?x=1"), kQueueRoute, query, "[Test]", returnEarly);
    }
    Engine::Task<bool> Get(const std::string& path) { return handler.SendGetAsync(server.Url(path), "[Ping]"); }
    // The send times, from the first.
    std::vector<double> Attempts() const {
        std::vector<double> relative;
        for (double t : framework.SendTimes()) relative.push_back(t - framework.SendTimes().front());
        return relative;
    }
    // A wrong count ends this helper before `actual` is indexed past its end, but the calling test
    // goes on, as ASSERT_EQ returns only from the function it is in. Two frames of tolerance are
    // about 0.033 s.
    static void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 2 * kFrame) << "attempt " << i;
    }
    // 0, 0.5, 1.5, 3.5, ... while below `end`.
    static std::vector<double> Doubling(double start, double end) {
        std::vector<double> times;
        double delay = 0.5;
        // `end` is a length counted from `start`, not a point in time: Doubling(61.5, 16.0) gives
        // 61.5, 62, 63, 65, 69 and 77, since the offset 15.5 is below 16 and the next one, 31.5,
        // is not.
        for (double t = start; t - start < end; t += delay, delay *= 2) times.push_back(t);
        return times;
    }

    // Members are built in this order and destroyed in reverse: the log capture is in place before
    // the world starts, and the handler goes before the server and the world.
    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    Tests::CrossPromoServer server;
    NetworkHandler handler;
    CrossPromoWaterfallQuery query;
};

struct PostCase {
    const char* name;
    std::vector<Answer> script;
    bool returnEarly;
    std::string body;  // the result
    int hits;
    bool offline;
    std::vector<std::string> lines;  // parts of log lines
};

// A 404 ends the post after one request. A 302 and a body cut off midway are tried again after a
// wait, unless the caller asked to return early.
TEST_F(NetworkHandlerTest, PostOutcomesFollowTheStatusRules) {
    const std::string masked = "\"idfa\":\"a1b2c3d4...\"";
    const PostCase cases[] = {
        {"200", {Answer::Of(200, R"({"queues":[]})")}, false, R"({"queues":[]})", 1, false, {"[Test] JSON RESPONSE {\"queues\":[]}"}},
        {"204", {Answer::Of(204, "")}, false, "", 1, false, {"[Test] Queue request was successful, but no content has been received."}},
        {"404", {Answer::Of(404, std::string("unknown ") + kAdvertisingId)}, false, "", 1, false,
         {"[Test] Request failed with status code 404. No retry attempts will be made. Request sent:{", masked,
          "}. Response received:unknown a1b2c3d4..."}},
        {"302", {Answer::Redirect(302, "/elsewhere"), Answer::Of(200, "late")}, false, "late", 2, false,
         {"[Test] Could not fetch data from server on attempt 1. Http return code: 302. Waiting 0.5 seconds to retry.",
          "[Test] Querying http://127.0.0.1:"}},
        {"cut short", {Answer::CutShort("{\"queu"), Answer::Of(200, "whole")}, false, "whole", 2, false,
         {"[Test] No connection to the server."}},
        {"cut short, return-early", {Answer::CutShort("{\"queu")}, true, "", 1, true,
         {"[Test] No connection to the server."}},
    };
    for (const PostCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.Reset();
        server.Script(kQueueRoute, c.script);
        log.Clear();
        NetworkHandler::SetOffline(!c.offline);  // the outcome sets it either way
        EXPECT_EQ(Run(Post(c.returnEarly)), c.body);
        EXPECT_EQ(server.Hits(kQueueRoute), c.hits);
        EXPECT_EQ(NetworkHandler::Offline(), c.offline);
        for (const std::string& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
        EXPECT_TRUE(log.Contains("[Test] Sent at http://127.0.0.1:"));
        EXPECT_FALSE(log.Contains(kAdvertisingId));
    }
    // The body went out compact with its content type, to the route in place of the path.
    const auto hits = server.HitsOf(kQueueRoute);
    // These are the last row's requests, since every row resets the server first.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().method, "POST");
    EXPECT_EQ(hits.front().query, "x=1");
    // rfind from position 0 can match only at the very start, so this is a prefix test. queueName
    // is null because the fixture leaves it unset.
    EXPECT_EQ(hits.front().body.rfind(R"({"productId":"com.restaurant.idle","queueName":null,"idfa":")", 0), 0u);
}

TEST_F(NetworkHandlerTest, AServerErrorIsRetriedAndWidensTheWindow) {
    server.Script(kQueueRoute, {Answer::Of(500, "busy"), Answer::Of(200, "ok")});
    EXPECT_EQ(Run(Post()), "ok");
    ExpectTimes(Attempts(), {0.0, 0.5});
    EXPECT_TRUE(log.Contains("[Test] Request failed with status code 500. This failure is eligible for retry attempts. "
                             "Request sent:{"));
    EXPECT_TRUE(log.Contains("Response received:busy. Waiting 0.5 seconds to retry."));
}

TEST_F(NetworkHandlerTest, AServerThatKeepsFailingIsGivenUpAfterTheLongWindow) {
    // The one scripted answer serves all twelve attempts.
    server.Script(kQueueRoute, {Answer::Of(503, "down")});
    // The limit has to exceed the 2047.5 s that the post takes, or Run would return nullopt.
    EXPECT_EQ(Run(Post(), 2100.0), "");
    // The 1800 s window: the wait after the attempt at 1023.5 s runs past it.
    ExpectTimes(Attempts(), Doubling(0.0, 1800.0));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error,
                                  "[Test] Could not retrieve data from the server after 12 attempts. No further attempts "
                                  "will be made."),
              1u);
    // The twelve waits add up to 0.5 * (2^12 - 1) = 2047.5 s, so the wait after the last attempt
    // is still served before the post gives up.
    EXPECT_NEAR(framework.Now() - framework.SendTimes().front(), 2047.5, 2 * kFrame);
}

TEST_F(NetworkHandlerTest, WithoutAConnectionAPostKeepsTryingInWindowsUntilTheServerComesBack) {
    server.Script(kQueueRoute, {Answer::Of(200, "back")});
    server.Stop();
    auto task = Post();
    // RunUntil takes a duration, so this stops at second 70 of the world's clock, between the
    // attempts due at about 69 and 77.
    framework.RunUntil([] { return false; }, 70.0 - framework.Now());
    EXPECT_TRUE(NetworkHandler::Offline());
    // The first window ended at 31.5 s, yet a post that only lacks a connection must not log at
    // Error level.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "[Test]"), 0u);
    server.Start();
    EXPECT_EQ(Run(task), "back");
    std::vector<double> expected = Doubling(0.0, 30.0);  // 0 ... 15.5; the window is used up at 31.5
    for (double t : Doubling(61.5, 16.0)) expected.push_back(t);  // 61.5, 62, 63, 65, 69, and 77 answered
    ExpectTimes(Attempts(), expected);
    EXPECT_TRUE(log.Contains("[Test] Could not retrieve data from the server after 6 attempts. Waiting 30 seconds to try "
                             "again."));
    EXPECT_FALSE(NetworkHandler::Offline());
}

TEST_F(NetworkHandlerTest, FailuresThatEndAPostAtOnce) {
    // Return-early without a connection.
    server.Stop();
    EXPECT_EQ(Run(Post(true)), "");
    EXPECT_EQ(framework.SendTimes().size(), 1u);
    EXPECT_TRUE(NetworkHandler::Offline());
    EXPECT_TRUE(log.Contains("[Test] No connection to the server."));

    // Return-early past the client's time-out.
    server.Start();
    // Cleared by hand so that the true checked below comes from the time-out and not from the
    // stopped server above.
    NetworkHandler::SetOffline(false);
    NetworkHandler::SetTimeouts(200, 200);
    // The stall outlasts the client's time-outs, so the post fails while the answer is still held
    // back.
    server.SetStall(std::chrono::milliseconds(3000));
    server.Script(kQueueRoute, {Answer::Stalled(200, "too late")});
    EXPECT_EQ(Run(Post(true)), "");
    EXPECT_TRUE(NetworkHandler::Offline());
    EXPECT_TRUE(log.Contains("[Test] The request has timed out."));
    server.ReleaseStalls();

    // An address the client refuses, and none at all.
    NetworkHandler::SetOffline(false);
    EXPECT_EQ(Run(handler.SendJsonPostAsync("ftp://h", kQueueRoute, query, "[Test]")), "");
    EXPECT_TRUE(NetworkHandler::Offline());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "[Test] Unknown error: "), 1u);
    // An empty address makes the task fault within a frame instead of completing with a result,
    // hence IsFaulted and not Run.
    auto broken = handler.SendJsonPostAsync("", kQueueRoute, query, "[Test]");
    framework.StepFrame();
    EXPECT_TRUE(broken.IsFaulted());

    // Cancelled before the first window.
    NetworkHandler cancelled;
    cancelled.CancelRequests();
    // The count is shared by all handlers and already holds the sends above, so only the
    // difference tells that nothing went out.
    const int sent = NetworkHandler::RequestsSent();
    EXPECT_EQ(Run(cancelled.SendJsonPostAsync(server.Url(), kQueueRoute, query, "[Test]")), "");
    EXPECT_TRUE(log.Contains("[Test] The request has been cancelled."));
    EXPECT_EQ(NetworkHandler::RequestsSent(), sent);
}

// The flag starts as offline and must still be so after a 200: a success in this form does not
// clear it.
TEST_F(NetworkHandlerTest, TheSingleAttemptFormReportsAndLeavesOfflineAlone) {
    const struct {
        Answer answer;
        std::string body;
        // Null where no log line is checked. The 302 line has two spaces before "Status" because
        // the body between them is empty.
        const char* line;
    } cases[] = {
        {Answer::Of(200, "fine"), "fine", nullptr},
        {Answer::Of(503, "down"), "", "[Test] Request failed due to server error down Status code 503"},
        {Answer::Of(400, "bad"), "", "[Test] Request failed due to request error bad Status code 400"},
        {Answer::Redirect(302, "/x"), "", "[Test] Request failed due to unknown error  Status code 302"},
    };
    NetworkHandler::SetOffline(true);
    for (const auto& c : cases) {
        server.Reset();
        server.Script(kQueueRoute, {c.answer});
        EXPECT_EQ(Run(handler.SendJsonPostAsyncNoRetries(server.Url(), kQueueRoute, query, "[Test]")), c.body);
        EXPECT_EQ(server.Hits(kQueueRoute), 1);
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << c.line;
        }
    }
    EXPECT_TRUE(NetworkHandler::Offline());
}

// Delivered does not mean a 2xx status: 302 and 500 count as delivered after one request, 404 does
// not.
TEST_F(NetworkHandlerTest, GetOutcomesFollowTheStatusRules) {
    const struct {
        const char* path;
        Answer answer;
        bool delivered;
    } cases[] = {
        {"/t/ok", Answer::Of(200, "pixel"), true},
        {"/t/empty", Answer::Of(204, ""), true},
        {"/t/moved", Answer::Redirect(302, "/t/target"), true},
        {"/t/missing", Answer::Of(404, "no"), false},
        {"/t/failed", Answer::Of(500, "oops"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.Reset();
        server.Script(c.path, {c.answer});
        EXPECT_EQ(Run(Get(std::string(c.path) + "?id=1")), c.delivered);
        EXPECT_EQ(server.Hits(c.path), 1);
        EXPECT_EQ(server.Hits("/t/target"), 0);  // redirects are not followed
        EXPECT_EQ(server.HitsOf(c.path).front().query, "id=1");
    }
    EXPECT_EQ(NetworkHandler::CachedRequestCount(), 0u);
}

// A 503 is retried, unlike the 500 above, on the same schedule of twelve attempts as a post, and
// ends in false.
TEST_F(NetworkHandlerTest, AGetAnsweredWithServerErrorsRetriesToTheLongWindow) {
    server.Script("/t/busy", {Answer::Of(503, "")});
    EXPECT_EQ(Run(Get("/t/busy"), 2100.0), false);
    ExpectTimes(Attempts(), Doubling(0.0, 1800.0));
    EXPECT_TRUE(log.Contains("[Ping] Could not retrieve data from the server after 12 attempts. No further attempts will "
                             "be made."));
}

// A failed ping is retried by its own task and also cached for a replay, so its success must take
// it out of the cache, or the server would be asked twice.
TEST_F(NetworkHandlerTest, APingFailingForWantOfAConnectionIsDeliveredOnce) {
    server.Script("/t/imp", {Answer::Of(200, "")});
    server.Stop();
    auto task = Get("/t/imp");
    framework.RunUntil([] { return NetworkHandler::RequestsSent() >= 2; }, 10.0);
    EXPECT_EQ(NetworkHandler::CachedRequestCount(), 1u);
    EXPECT_TRUE(NetworkHandler::Offline());
    server.Start();
    EXPECT_EQ(Run(task), true);
    framework.Advance(5.0);  // room for any replay
    EXPECT_EQ(server.Hits("/t/imp"), 1);
    EXPECT_EQ(NetworkHandler::CachedRequestCount(), 0u);
    EXPECT_FALSE(NetworkHandler::Offline());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "[Ping] No connection to the server."), 2u);
}

// Cancelling ends the task but not the ping: its address stays cached after the task returns
// false, and the next ping that gets through, here from another handler, sets off the replay.
TEST_F(NetworkHandlerTest, AnAbandonedPingIsReplayedOnceTheServerAnswersAnother) {
    server.Stop();
    NetworkHandler abandoned;
    auto first = abandoned.SendGetAsync(server.Url("/t/first"), "[Ping]");
    framework.StepFrame();
    abandoned.CancelRequests();
    EXPECT_EQ(Run(first), false);  // at its next window
    EXPECT_EQ(NetworkHandler::CachedRequestCount(), 1u);
    server.Start();
    EXPECT_EQ(Run(Get("/t/second")), true);
    // The replay may arrive after the second ping's task is done, so it is waited for separately;
    // the two seconds after it would bring a repeated replay to light.
    framework.RunUntil([this] { return server.Hits("/t/first") > 0; }, 5.0);
    framework.Advance(2.0);
    EXPECT_EQ(server.Hits("/t/first"), 1);
    EXPECT_EQ(NetworkHandler::CachedRequestCount(), 0u);
}

TEST_F(NetworkHandlerTest, RefusedTrackingAddressesAreNeverRequested) {
    for (const char* url : {"http://tracker.example/t", "file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(Run(handler.SendGetAsync(url, "[Ping]")), false);
    }
    EXPECT_EQ(NetworkHandler::RequestsSent(), 0);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "[CP] Refused tracking address "), 3u);
    EXPECT_TRUE(log.Contains("[CP] Refused tracking address http://tracker.example/t: "));
}

// The list holds 15 addresses: u0 to u14 are taken, and u15 is refused rather than pushing out an
// older one.
TEST(CachedRequestsTest, KeepsTheFirstFifteenOnceEachAndHandsOutTheNewestFirst) {
    CachedRequests requests;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(requests.AddRequest("u" + std::to_string(i)), i < 15);
    EXPECT_FALSE(requests.AddRequest("u3"));
    requests.Remove("u3");
    // Added again after its removal, u3 is now the newest, so it comes out first and the loop
    // below expects u14 down to u0 without it.
    EXPECT_TRUE(requests.AddRequest("u3"));
    EXPECT_EQ(requests.ConsumeRequest(), "u3");
    for (int i = 14; i >= 0; --i) {
        if (i != 3) {
            EXPECT_EQ(requests.ConsumeRequest(), "u" + std::to_string(i));
        }
    }
    EXPECT_EQ(requests.ConsumeRequest(), "");
    EXPECT_EQ(requests.Count(), 0u);
}

// The offline flag is static and outlives the first world, which the inner scope ends before the
// second is built; the second set-up has to clear it.
TEST(NetworkSetUpTest, EachFrameworkSetUpStartsOnline) {
    {
        Tests::CrossPromoWorld first;
        NetworkHandler::SetOffline(true);
        EXPECT_TRUE(NetworkHandler::Offline());
    }
    Tests::CrossPromoWorld second;
    EXPECT_FALSE(NetworkHandler::Offline());
    EXPECT_EQ(NetworkHandler::CachedRequestCount(), 0u);
}

}  // namespace
