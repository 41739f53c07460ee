/*
 * Runs HttpClient against an httplib server on the loopback interface and checks downloads, plain
 * requests, redirects, failures and the thread that callbacks arrive on. The fixture's client
 * hands its callbacks to a MainLoop queue, where they wait until the test thread drains it. The
 * Download and Send helpers therefore start a transfer and then pump that queue until a result
 * shows up. Tear-down drops the client first and then releases stalled handlers, so that the
 * server thread can be joined. The last test replaces the queue with the dispatcher of a real
 * world.
 */
#include "engine/net/HttpClient.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/tasks/MainThreadDispatcher.h"
#include "engine/testing/TestWorld.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Engine::Net::DownloadProgress;
using Engine::Net::DownloadResult;
using Engine::Net::HttpClient;
using Engine::Net::HttpError;
using Engine::Net::HttpResponse;
namespace fs = std::filesystem;

Engine::Net::HttpRequest Request(std::string url) {
    Engine::Net::HttpRequest request;
    request.url = std::move(url);
    return request;
}

// Stands in for the world's main-thread dispatcher: callbacks run on the test thread.
class MainLoop {
public:
    // May be called from another thread. The notification comes after the lock is released, so the
    // woken waiter does not run straight into a held mutex.
    void Post(std::function<void()> fn) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(fn));
        }
        wake_.notify_all();
    }
    // Returns true once `done` holds, or false when the limit passes with nothing queued. `done`
    // is checked only between batches, so callbacks queued behind the one that satisfies it still
    // run if they are in the same batch.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::deque<std::function<void()>> batch;
            {
                std::unique_lock lock(mutex_);
                if (!wake_.wait_until(lock, deadline, [&] { return !queue_.empty(); })) return false;
                // Taking the whole queue lets the callbacks run without the lock. The mutex is not
                // recursive, so a callback that posts again would otherwise block on it.
                batch.swap(queue_);
            }
            for (auto& fn : batch) fn();
        }
        return true;
    }
    // Runs what is queued at this moment and never waits for more. Callbacks posted while the
    // batch runs stay queued for a later call.
    void RunPending() {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(queue_);
        }
        for (auto& fn : batch) fn();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = Engine::Testing::MakeTemporaryFolder("http-test");
        payload.resize(300 * 1024);
        // The pattern repeats after 23 letters, which does not divide the 16 KiB chunk size: 16384
        // = 712 * 23 + 8. Neighbouring chunks thus start 8 letters apart in the cycle, and a chunk
        // written twice or out of place shows up in the comparison.
        for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + i % 23);

        server.Get("/file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(payload.size(), "application/octet-stream",
                                     [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         // A call writes at most 16 KiB, so the 300 KiB body needs
                                         // at least 19 calls. That spreads it out enough for
                                         // progress to be reported along the way.
                                         sink.write(payload.data() + offset, std::min<std::size_t>(length, 16 * 1024));
                                         return true;
                                     });
        });
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4000, 't'), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        server.Get("/busy", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("try later", "text/plain");
        });
        server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/text");
            res.set_content("moved", "text/plain");  // a body that must never reach a download's file
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // Announces 1000 bytes, sends 10 and then blocks, so a client has the 200 status and a
            // started body but no end. The wait finishes when TearDown sets `released`, or after
            // 20 s, which is longer than the 10 s that RunUntil allows by default. Returning false
            // gives up on the rest of the body.
            res.set_content_provider(1000, "application/octet-stream",
                                     [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write("0123456789", 10);
                                         std::unique_lock lock(stallMutex);
                                         stallRelease.wait_for(lock, 20s, [this] { return released; });
                                         return false;
                                     });
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Joins method, two headers and body with bars, so that one string comparison covers
            // what the server received.
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("X-Game") + "|" + req.body,
                            "application/json");
        });
        // The system picks a free port. Binding before the thread starts means that Url() has the
        // real number by the time a test asks for it.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        client = std::make_unique<HttpClient>([this](std::function<void()> fn) { loop.Post(std::move(fn)); });
    }

    void TearDown() override {
        // The client goes while the loop it posts to and the server it talks to still exist.
        client.reset();
        {
            // Setting the flag under the mutex keeps a handler from missing the wake-up between
            // testing `released` and going to sleep.
            std::lock_guard lock(stallMutex);
            released = true;
        }
        stallRelease.notify_all();
        // Makes listen_after_bind return, without which the join below would not end. Stalled
        // handlers have to be released before this, or the join could wait out their 20 s.
        server.stop();
        serverThread.join();
        fs::remove_all(folder);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    std::vector<fs::path> FilesInFolder() const {
        std::vector<fs::path> files;
        // With an error code the walk over a folder that cannot be opened is empty instead of
        // throwing.
        std::error_code ec;
        for (auto& entry : fs::recursive_directory_iterator(folder, ec)) files.push_back(entry.path());
        return files;
    }

    // What the callbacks of one download saw. Results are kept as a list, so a repeated completion
    // handled by the loop raises the count instead of overwriting the first.
    struct Outcome {
        std::vector<DownloadProgress> progress;
        std::vector<DownloadResult> results;
        bool offMainThread = false;
    };

    // Starts a download and runs the main loop until it completes. The state
    // is shared with the callbacks, so a late callback never sees a dead frame.
    Outcome Download(const std::string& path, int stallMs, const std::function<void(Outcome&)>& onProgress = {},
                     bool followRedirects = true) {
        auto outcome = std::make_shared<Outcome>();
        const auto mainThread = std::this_thread::get_id();
        Engine::Net::DownloadRequest request;
        request.url = Url(path);
        // The fixture itself makes no "cache" folder; a successful download is expected to end
        // with both the folder and the file in place.
        request.destination = folder / "cache" / "file.bin";
        request.stallTimeoutMs = stallMs;
        request.followRedirects = followRedirects;
        transfer = client->Download(
            request,
            [outcome, mainThread, onProgress](const DownloadProgress& p) {
                // Or-ing keeps the flag set once a single callback has run on the wrong thread,
                // whatever later ones do.
                outcome->offMainThread |= std::this_thread::get_id() != mainThread;
                outcome->progress.push_back(p);
                if (onProgress) onProgress(*outcome);
            },
            [outcome, mainThread](const DownloadResult& r) {
                outcome->offMainThread |= std::this_thread::get_id() != mainThread;
                outcome->results.push_back(r);
            });
        EXPECT_TRUE(loop.RunUntil([&] { return !outcome->results.empty(); })) << path;
        return *outcome;
    }

    HttpResponse Send(Engine::Net::HttpRequest request) {
        // Empty until the callback fills it. The callback shares ownership, so an answer that
        // comes after the wait has given up still writes to live memory; in that case the caller
        // gets a default response and the test has already failed.
        auto response = std::make_shared<std::optional<HttpResponse>>();
        client->Send(std::move(request), [response](const HttpResponse& r) { *response = r; });
        EXPECT_TRUE(loop.RunUntil([&] { return response->has_value(); }));
        return response->value_or(HttpResponse{});
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::string payload;
    std::mutex stallMutex;
    std::condition_variable stallRelease;
    // Guarded by stallMutex; set once, in TearDown.
    bool released = false;
    fs::path folder;
    MainLoop loop;
    std::unique_ptr<HttpClient> client;
    // The download started last. Kept here so that a progress callback can cancel it.
    std::shared_ptr<Engine::Net::HttpTransfer> transfer;
};

TEST_F(HttpClientTest, DownloadReportsProgressAndLandsOnlyAtItsDestination) {
    auto outcome = Download("/file", 5000);
    ASSERT_EQ(outcome.results.size(), 1u);
    const auto& result = outcome.results[0];
    EXPECT_TRUE(result.Ok()) << result.errorMessage;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.contentType, "application/octet-stream");
    EXPECT_EQ(result.bytes, payload.size());
    EXPECT_FALSE(outcome.offMainThread);

    ASSERT_GE(outcome.progress.size(), 2u);
    for (std::size_t i = 1; i < outcome.progress.size(); ++i)
        EXPECT_GE(outcome.progress[i].received, outcome.progress[i - 1].received);
    // An exact 1 needs a known total size and a last report that covers the whole body.
    EXPECT_EQ(outcome.progress.back().Fraction(), 1.0f);

    std::ifstream in(folder / "cache" / "file.bin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), payload);
    EXPECT_EQ(FilesInFolder().size(), 2u);  // the folder and the file, no partial copy
}

TEST_F(HttpClientTest, FailedDownloadsReportWhyAndLeaveNoFile) {
    struct Case {
        const char* path;
        HttpError error;
        // The status is expected even when the transfer fails later: /stall times out with 200,
        // because its headers arrived before the body stopped.
        long status;
        // Only the redirect case turns this off. An unfollowed 302 then counts as HttpStatus for a
        // download, while Send reports the same answer with no error.
        bool followRedirects = true;
    };
    const Case cases[] = {
        {"/missing", HttpError::HttpStatus, 404},
        {"/busy", HttpError::HttpStatus, 503},
        {"/stall", HttpError::Timeout, 200},
        {"/redirect", HttpError::HttpStatus, 302, false},
    };
    for (const auto& c : cases) {
        // The 300 ms limit is meant for /stall alone; the other handlers answer without waiting.
        auto outcome = Download(c.path, 300, {}, c.followRedirects);
        ASSERT_EQ(outcome.results.size(), 1u) << c.path;
        EXPECT_EQ(outcome.results[0].error, c.error) << c.path << ": " << outcome.results[0].errorMessage;
        EXPECT_EQ(outcome.results[0].status, c.status) << c.path;
        EXPECT_FALSE(fs::exists(folder / "cache" / "file.bin")) << c.path;
        // Directories may remain, but a file of whatever name, such as a partial copy, fails the
        // case.
        for (const auto& file : FilesInFolder()) EXPECT_TRUE(fs::is_directory(file)) << "left behind: " << file;
    }
}

TEST_F(HttpClientTest, DownloadThroughARedirectHoldsOnlyTheFinalBody) {
    auto outcome = Download("/redirect", 5000);
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_TRUE(outcome.results[0].Ok()) << outcome.results[0].errorMessage;
    EXPECT_EQ(outcome.results[0].status, 200);
    EXPECT_EQ(outcome.results[0].contentType, "text/plain");
    std::ifstream in(folder / "cache" / "file.bin", std::ios::binary);
    // Comparing the whole content also catches "moved", the body of the redirect answer, in front
    // of the final text.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(4000, 't'));
}

TEST_F(HttpClientTest, StalledDownloadTimesOutExactlyOnce) {
    auto outcome = Download("/stall", 300);
    client.reset();  // nothing more can be posted after this
    loop.RunPending();
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0].error, HttpError::Timeout);
}

TEST_F(HttpClientTest, CancelEndsWithACancelledResult) {
    // The first 10 bytes lead to a progress report, and the cancel is made from inside it. That
    // callback runs only when Download pumps the loop, by which time `transfer` has been assigned.
    // The stall limit of 10 s leaves the cancel room to come first.
    auto outcome = Download("/stall", 10000, [this](Outcome&) { transfer->Cancel(); });
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0].error, HttpError::Cancelled);
    EXPECT_TRUE(transfer->Finished());
    EXPECT_FALSE(fs::exists(folder / "cache" / "file.bin"));
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWhenAsked) {
    Engine::Net::HttpRequest request;
    request.url = Url("/redirect");
    auto followed = Send(request);
    EXPECT_TRUE(followed.Ok()) << followed.errorMessage;
    EXPECT_EQ(followed.body, std::string(4000, 't'));
    // Names the address that finally answered, not the one requested.
    EXPECT_EQ(followed.effectiveUrl, Url("/text"));

    request.followRedirects = false;
    auto stopped = Send(request);
    // A redirect that is not followed is an ordinary answer here, so the caller has to look at the
    // status.
    EXPECT_EQ(stopped.error, HttpError::None);
    EXPECT_EQ(stopped.status, 302);
    // httplib sends this header as "Location", so the lookup has to ignore case. It gives null for
    // a header that is absent, and the value comes back as sent, without being resolved to a full
    // address.
    ASSERT_NE(stopped.Header("location"), nullptr);
    EXPECT_EQ(*stopped.Header("location"), "/text");
}

TEST_F(HttpClientTest, RequestCarriesMethodHeadersBodyAndDecompresses) {
    Engine::Net::HttpRequest post;
    post.method = "POST";
    post.url = Url("/echo");
    post.contentType = "application/json";
    post.headers = {{"X-Game", "restaurant"}};
    post.body = R"({"placement":"default"})";
    auto echoed = Send(post);
    EXPECT_TRUE(echoed.Ok());
    // The contentType field travels as the Content-Type header, next to the entries of `headers`.
    EXPECT_EQ(echoed.body, R"(POST|application/json|restaurant|{"placement":"default"})");
    EXPECT_EQ(echoed.contentType, "application/json");

    Engine::Net::HttpRequest get;
    get.url = Url("/text");
    auto compressed = Send(get);
    EXPECT_EQ(compressed.body, std::string(4000, 't'));
    ASSERT_NE(compressed.Header("Content-Encoding"), nullptr);  // it did travel compressed
    // Without decompression the answer is expected to arrive uncompressed. httplib compresses only
    // for clients that accept it, so the missing header below shows that the request did not offer
    // to.
    get.automaticDecompression = false;
    auto plain = Send(get);
    EXPECT_EQ(plain.body, std::string(4000, 't'));
    EXPECT_EQ(plain.Header("Content-Encoding"), nullptr);

    auto missing = Send(Request(Url("/missing")));
    EXPECT_FALSE(missing.Ok());
    // A 404 that arrives whole is no transfer error for Send: `error` stays None, the body is
    // kept, and only Ok() and the status tell of the failure. A download of the same path ends
    // with HttpStatus instead.
    EXPECT_EQ(missing.error, HttpError::None);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "no such file");
}

TEST_F(HttpClientTest, RequestFailuresAreReportedByKind) {
    // A port bound but not listening: connections are refused.
    int closedSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialising leaves the port at 0, which asks the system to choose one; getsockname
    // then writes the chosen port back into this structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(closedSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(closedSocket, reinterpret_cast<sockaddr*>(&address), &length);
    // The port is stored in network byte order. The socket stays open until the cases are done, so
    // that the number is not given to another listener meanwhile.
    const int closedPort = ntohs(address.sin_port);
    struct Case {
        const char* name;
        Engine::Net::HttpRequest request;
        HttpError error;
    };
    auto stalled = Request(Url("/stall"));
    // Limits the whole request. The stall handler does send 10 bytes, so this is not a case of a
    // silent server.
    stalled.timeoutMs = 300;
    auto injected = Request(Url("/text"));
    // A line break inside a value would start a second header line on the wire.
    injected.headers = {{"X-Bad", "a\r\nHost: evil"}};
    auto badMethod = Request(Url("/text"));
    // The space would add an extra part to the request line, which is split at spaces.
    badMethod.method = "GET /x";
    std::vector<Case> cases = {
        {"stalled answer past the total time-out", stalled, HttpError::Timeout},
        {"nobody listening", Request("http://127.0.0.1:" + std::to_string(closedPort) + "/"), HttpError::ConnectionFailed},
        {"header injection", injected, HttpError::BadRequest},
        {"file scheme", Request("file:///etc/passwd"), HttpError::BadRequest},
        {"bad method", badMethod, HttpError::BadRequest},
    };
    for (auto& c : cases) {
        auto response = Send(c.request);
        EXPECT_EQ(response.error, c.error) << c.name << ": " << response.errorMessage;
        EXPECT_FALSE(response.Ok()) << c.name;
        // For the stalled case this means that the 10 bytes already sent are not handed out as a
        // body.
        EXPECT_TRUE(response.body.empty()) << c.name;
    }
    ::close(closedSocket);
}

}  // namespace

namespace {

// Through a real world: the answer arrives while the world drains its
// main-thread queue, on the thread that steps it, never in between frames.
TEST_F(HttpClientTest, AnswersReachTheWorldThroughItsMainThreadQueue) {
    Engine::Testing::TestWorld world;
    // Uses the fixture's server but a client of its own. It is declared after the world and so
    // destroyed before it, which matters because its posting function holds a reference to that
    // world.
    HttpClient worldClient([&world](std::function<void()> fn) { world.mainThread().Post(std::move(fn)); });
    // Plain flags without a lock, because the callback is expected on the same thread as the loop
    // that reads them; onStepper records whether that held.
    struct Seen {
        bool answered = false;
        bool insideAFrame = false;
        bool onStepper = false;
    };
    auto seen = std::make_shared<Seen>();
    const auto stepper = std::this_thread::get_id();
    worldClient.Send(Request(Url("/text")), [seen, &world, stepper](const HttpResponse& r) {
        EXPECT_TRUE(r.Ok());
        seen->answered = true;
        // Has to be read inside the callback, since it is the state at the moment of delivery that
        // counts.
        seen->insideAFrame = world.isStepping();
        seen->onStepper = std::this_thread::get_id() == stepper;
    });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Keeps stepping until the answer is in or 10 s have passed. The yield gives the transfer a
    // chance to run between frames, and a time-out is left for the assertion below to report.
    while (!seen->answered && std::chrono::steady_clock::now() < deadline) {
        world.StepFrame();
        std::this_thread::yield();
    }
    ASSERT_TRUE(seen->answered) << "no answer within 10 s";
    EXPECT_TRUE(seen->insideAFrame);
    EXPECT_TRUE(seen->onStepper);
}

}  // namespace
