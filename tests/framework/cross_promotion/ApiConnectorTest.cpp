/*
 * Exercises the small HTTP layer: a route fills tokens into a path, a request sends it to a
 * scripted local server, and the JSON variant reads the answer into a record. Answers arrive while
 * frames are run, so the tests pump the framework until a request is done or five seconds have
 * passed. A request object is good for one send; later sends get the stored result.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/testing/LogCapture.h"
#include "framework/modules/cross_promotion/networking/api_connector/ApiGetRequest.h"
#include "framework/modules/cross_promotion/networking/api_connector/JsonApiGetRequest.h"
#include "framework/modules/cross_promotion/networking/api_connector/Route.h"
#include "tests/support/CrossPromoServer.h"
#include "tests/support/CrossPromoWorld.h"

namespace {

using namespace Lumora::CrossPromo::WaterfallSource::ApiConnector::Networking;
using Answer = Tests::CrossPromoServer::Answer;

// The field names must equal the keys of the JSON answer, since the record is filled by name.
struct WhitelistRecord {
    std::string productId;
    int count = 0;
    ENGINE_FIELDS(WhitelistRecord, productId, count)
};

TEST(RouteTest, TokensAreKeyedWithTheirBraces) {
    EXPECT_EQ(Route("api/Whitelists/{productId}", {{"{productId}", "com.restaurant.idle"}}).Build(),
              "api/Whitelists/com.restaurant.idle");
    EXPECT_EQ(Route("api/{a}/x/{b}", {{"{a}", "1"}, {"{b}", "2"}}).ToString(), "api/1/x/2");
    EXPECT_EQ(Route("api/plain").Build(), "api/plain");
    // The key lacks its braces, so {productId} has no value, and building the path throws instead
    // of leaving the token in it.
    EXPECT_THROW(Route("api/Whitelists/{productId}", {{"productId", "com.restaurant.idle"}}).Build(), std::out_of_range);
}

class ApiConnectorTest : public ::testing::Test {
protected:
    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    Tests::CrossPromoServer server;
};

TEST_F(ApiConnectorTest, AJsonRequestReadsItsAnswerOnceAndWarnsOnASecondSend) {
    server.Script("/api/Whitelists/com.restaurant.idle", {Answer::Of(200, R"({"productId":"com.restaurant.idle","count":3})")});
    JsonApiGetRequest<WhitelistRecord> request(server.Url(), Route("api/Whitelists/{productId}", {{"{productId}", "com.restaurant.idle"}}),
                                               {{"accept", "text/json"}, {"X-Game", "restaurant"}});
    auto task = request.SendAsync();
    // Returns after the time limit as well, so the task's state has to be checked before its
    // result is read.
    framework.RunUntil([&] { return task.IsCompleted(); }, 5.0);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result().count, 3);
    EXPECT_TRUE(request.HasSucceeded);
    EXPECT_TRUE(log.Contains("[ApiConnector] Api get request succeeded with code 200. Full Url: " +
                             server.Url("/api/Whitelists/com.restaurant.idle") + "."));
    const auto hits = server.HitsOf("/api/Whitelists/com.restaurant.idle");
    ASSERT_EQ(hits.size(), 1u);
    auto accept = hits[0].headers.find("accept");
    ASSERT_NE(accept, hits[0].headers.end());
    EXPECT_EQ(accept->second, "text/json");  // the additional header replaces the default
    EXPECT_EQ(hits[0].headers.find("X-Game")->second, "restaurant");

    // Adds up the counts instead of setting a flag: 3 means one call with the right record, 0 no
    // call and 6 two calls.
    int called = 0;
    request.Send([&](WhitelistRecord record) { called += record.count; });
    EXPECT_EQ(called, 3);  // done already: at once
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning,
                                  "[ApiConnector] Request has already been sent. To see if the request has been finished "
                                  "check IsDone property."),
              1u);
    // Still one hit after two sends, so the second was answered without the server.
    EXPECT_EQ(server.Hits("/api/Whitelists/com.restaurant.idle"), 1);
}

TEST_F(ApiConnectorTest, FailuresAndArgumentErrors) {
    server.Script("/api/missing", {Answer::Of(404, "no")});
    ApiGetRequest missing(server.Url(), Route("api/missing"));
    bool called = false;
    // The callback runs for a failed request too. Being called only means finished; whether it
    // worked is read from HasSucceeded.
    missing.Send([&](const ApiGetRequest& done) {
        called = true;
        EXPECT_EQ(done.ResponseCode(), 404);
    });
    framework.RunUntil([&] { return called; }, 5.0);
    EXPECT_TRUE(called);
    EXPECT_FALSE(missing.HasSucceeded);
    EXPECT_TRUE(log.Contains("[ApiConnector] The request succeeded in communicating with the server, but received an "
                             "error defined by connection protocol. Error: HTTP/1.1 404."));

    ApiGetRequest request(server.Url(), Route("api/x"));
    // An empty callback is refused as an argument error. Nothing is scripted for this path, as no
    // request is meant to go out.
    EXPECT_THROW(request.Send({}), std::invalid_argument);
    // Caught by hand because the message matters as well: it must name the offending argument.
    try {
        request.SetTimeout(-1);
        ADD_FAILURE() << "a negative time-out was taken";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("'value'"), std::string::npos);
    }
    JsonApiGetRequest<WhitelistRecord> json(server.Url(), Route("api/x"));
    EXPECT_THROW(json.Send(std::function<void(WhitelistRecord)>{}), std::invalid_argument);
    EXPECT_EQ(json.Data().count, 0);  // not sent: the default
}

}  // namespace
