/*
 * Runs downloads and web requests against a local HTTP server that each fixture test starts on a
 * free port, with one path per behaviour: complete, refused, stalled, slow or echoing. Make builds
 * a download whose events are noted in a shared Recorded, and StepUntilExecuted steps frames until
 * the Executed event has arrived. Those frames matter, because events sent to the main thread wait
 * in a queue that StepFrame drains. TearDown first releases handlers that are still waiting and
 * then stops the server. The last two tests need no server: they check how a file name is taken
 * from an address and how HTTP statuses map to codes.
 */
#include "framework/modules/foundation/FileDownloadRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/ApplicationPaths.h"
#include "engine/tasks/MainThreadDispatcher.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/FileDownloaderStatusCode.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/foundation/UrlEncodedPayload.h"
#include "framework/modules/foundation/WebRequest.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Lumora::Web::FileDownloaderStatusCode;
using Lumora::Web::FileDownloadRequest;

// What one request reported. The callbacks share ownership of it, so a late event still finds its
// own record after the test has moved on to a new one.
struct Recorded {
    std::vector<std::string> events;  // in the order they arrived
    std::vector<float> progress;
    // Once set it stays set, so a single event from another thread is enough to fail the check.
    bool offMainThread = false;
    int executed = 0;
};

class FileDownloadRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = Engine::Testing::MakeTemporaryFolder("framework-download");
        // 200 KiB served in pieces of at most 16 KiB takes at least 13 writes, so the body arrives
        // in several steps.
        payload.resize(200 * 1024);
        // The pattern repeats every 23 bytes, which does not divide 16 KiB. A piece that is lost,
        // repeated or out of place therefore changes the content and fails the comparison.
        for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + i % 23);
        // The thread running the test becomes the main thread, on which queued callbacks are
        // expected. TearDown resets this.
        Lumora::Utility::ThreadUtility::SetMainThreadId();

        server.Get("/file", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/file"];
            res.set_content_provider(payload.size(), "application/octet-stream",
                                     [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         // Writing less than the requested length is allowed: the
                                         // server calls the provider again with the advanced
                                         // offset until the announced size is reached.
                                         sink.write(payload.data() + offset, std::min<std::size_t>(length, 16 * 1024));
                                         return true;
                                     });
        });
        server.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/missing"];
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        server.Get("/busy", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/busy"];
            res.status = 503;
            res.set_content("try later", "text/plain");
        });
        // Some bytes, then nothing until the test ends.
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/stall"];
            res.set_content_provider(1000, "application/octet-stream",
                                     [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         // Ten of the 1000 announced bytes are sent, enough for a
                                         // progress event but not for a complete body.
                                         sink.write("0123456789", 10);
                                         std::unique_lock lock(stallMutex);
                                         stallRelease.wait_for(lock, 20s, [this] { return released; });
                                         // Returning false breaks the response off, so the
                                         // announced length is never delivered.
                                         return false;
                                     });
        });
        // A chunk every 120 ms for about a second and a half: slow but never silent for long.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/slow"];
            res.set_content_provider(12 * 100, "application/octet-stream",
                                     [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // The first chunk goes out at once and the other eleven
                                         // each wait 120 ms, about 1.3 s together. The released
                                         // flag cuts the waits short at the end of a test.
                                         if (offset > 0) {
                                             std::unique_lock lock(stallMutex);
                                             stallRelease.wait_for(lock, 120ms, [this] { return released; });
                                         }
                                         sink.write(payload.data() + offset, 100);
                                         return true;
                                     });
        });
        server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string text;
            // The parameters are kept sorted by key, so the text does not depend on their order in
            // the address. Each one ends with a semicolon, which shows where the server split
            // them.
            for (const auto& [key, value] : req.params) text += key + "=" + value + ";";
            res.set_content(text, "text/plain");
        });
        server.Post("/json", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.set_keep_alive_max_count(1);  // the shared transport must not hold connections open past a test
        // Binding here, before the thread starts, makes the port known to Url without waiting for
        // the server.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
    }

    void TearDown() override {
        {
            // The flag changes under the mutex the handlers wait with, so none can check it and
            // then miss the notification. Without the release, joining the server thread could
            // wait for a stalled handler for up to 20 s.
            std::lock_guard lock(stallMutex);
            released = true;
        }
        stallRelease.notify_all();
        server.stop();
        serverThread.join();
        Lumora::Utility::ThreadUtility::Reset();
        fs::remove_all(folder);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // The fixture does not create the cache folder, so writing to this path includes creating it.
    std::string Destination() const { return (folder / "cache" / "file.bin").string(); }

    std::shared_ptr<FileDownloadRequest> Make(const std::string& path, int timeoutMs = 5000) {
        auto request = FileDownloadRequest::Create(Url(path), Destination(), timeoutMs);
        request->DispatchEventsInMainThread = true;
        // The callbacks hold this copy of the pointer. When a test assigns a new record to the
        // member, the events of the earlier request do not land in it.
        auto record = recorded;
        // Taken on the thread that calls Make, which is the one that steps the frames.
        const auto mainThread = std::this_thread::get_id();
        auto note = [record, mainThread](const char* name) {
            record->offMainThread |= std::this_thread::get_id() != mainThread;
            record->events.emplace_back(name);
        };
        request->DownloadProgressChangedTo().Add([record, note](float p) {
            note("progress");
            record->progress.push_back(p);
        });
        request->Succeded().Add([note] { note("Succeded"); });
        request->Failed().Add([note] { note("Failed"); });
        request->Executed().Add([record, note] {
            note("Executed");
            ++record->executed;
        });
        return request;
    }

    // One frame, with the framework's main-thread queue drained as the engine host does.
    void StepFrame() {
        // Events sent to the main thread are delivered by the second call. Stepping the world
        // alone would leave them queued and the request would never seem to finish.
        world.StepFrame();
        Lumora::Utility::ThreadUtility::InvokeAwaitingCallbacks();
    }
    // Steps frames until the request is executed.
    void StepUntilExecuted(const std::function<bool()>& extra = {}) {
        // A limit in real time, so that a request that never ends fails the test and does not hang
        // it.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (recorded->executed == 0 && (!extra || !extra()) && std::chrono::steady_clock::now() < deadline) {
            StepFrame();
            std::this_thread::yield();
        }
        ASSERT_GT(recorded->executed + (extra && extra() ? 1 : 0), 0) << "the request never finished";
    }
    std::vector<fs::path> FilesInFolder() const {
        std::vector<fs::path> files;
        // With an error code, a folder that cannot be opened gives an empty list and no exception.
        // Partly written files are listed as well, which is what the checks for leftovers rely on.
        std::error_code ec;
        for (auto& entry : fs::recursive_directory_iterator(folder, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    }

    Engine::Testing::TestWorld world;
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::string payload;
    // Every path counted by a handler gets its entry here. Handlers on server threads then only
    // increment atomics and never insert into the map while the test reads it.
    std::map<std::string, std::atomic<int>> hits = [] {
        std::map<std::string, std::atomic<int>> counts;
        for (const char* path : {"/file", "/missing", "/busy", "/stall", "/slow"}) counts[path] = 0;
        return counts;
    }();
    std::mutex stallMutex;
    std::condition_variable stallRelease;
    bool released = false;
    fs::path folder;
    std::shared_ptr<Recorded> recorded = std::make_shared<Recorded>();
};

TEST_F(FileDownloadRequestTest, ASuccessfulDownloadReportsProgressOnTheMainThreadInOrder) {
    auto request = Make("/file");
    request->StartDownload();
    StepUntilExecuted();
    EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::Success);
    EXPECT_TRUE(request->Completed());
    EXPECT_FALSE(recorded->offMainThread);
    // At least one progress event, then Succeded, then Executed.
    ASSERT_GE(recorded->events.size(), 3u);
    EXPECT_EQ(recorded->events[recorded->events.size() - 2], "Succeded");
    EXPECT_EQ(recorded->events.back(), "Executed");
    ASSERT_FALSE(recorded->progress.empty());
    for (std::size_t i = 1; i < recorded->progress.size(); ++i) EXPECT_LE(recorded->progress[i - 1], recorded->progress[i]);
    EXPECT_FLOAT_EQ(recorded->progress.back(), 1.0f);
    EXPECT_EQ(Lumora::Utility::FileUtility::ReadTextFile(Destination(), Lumora::Utility::TargetDirectory::Global), payload);
    // One file means the destination alone: nothing temporary is left beside it.
    EXPECT_EQ(FilesInFolder().size(), 1u);
}

// One row of the failure table: the path to request, the timeout to use and the result expected.
struct FailureCase {
    const char* path;
    int timeoutMs;
    std::int32_t code;
    const char* error;  // the start of the error text
};

// Every failure ends once, with its code, and leaves no file behind.
TEST_F(FileDownloadRequestTest, FailuresEndOnceWithTheirCodeAndLeaveNoFile) {
    // The 300 ms given to the stalled path are far below the 20 s its handler may wait, so the
    // timeout ends the request.
    const FailureCase cases[] = {
        {"/missing", 5000, FileDownloaderStatusCode::BadWebRequest, "the server answered 404"},
        {"/busy", 5000, FileDownloaderStatusCode::ServerError, "the server answered 503"},
        {"/stall", 300, FileDownloaderStatusCode::Timeout, "Request timed out."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The record of the previous case already counts an execution, so keeping it would end the
        // wait below at once.
        recorded = std::make_shared<Recorded>();
        auto request = Make(c.path, c.timeoutMs);
        request->StartDownload();
        StepUntilExecuted();
        for (int i = 0; i < 5; ++i) StepFrame();  // nothing more may arrive
        EXPECT_EQ(request->StatusCode(), c.code);
        EXPECT_TRUE(request->Error().starts_with(c.error)) << request->Error();
        EXPECT_EQ(std::count(recorded->events.begin(), recorded->events.end(), "Failed"), 1);
        EXPECT_EQ(recorded->executed, 1);
        EXPECT_EQ(recorded->events.back(), "Executed");
        EXPECT_TRUE(FilesInFolder().empty());
    }
}

TEST_F(FileDownloadRequestTest, SlowSteadyProgressNeverTimesOut) {
    // The whole transfer takes about 1.3 s, over three times the 400 ms timeout, but no pause is
    // longer than about 120 ms. It succeeds only if the timeout measures silence and not the total
    // duration.
    auto request = Make("/slow", 400);
    request->StartDownload();
    StepUntilExecuted();
    EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::Success) << request->Error();
    EXPECT_EQ(fs::file_size(Destination()), 1200u);
}

TEST_F(FileDownloadRequestTest, CancelEndsWith401) {
    // Ten seconds of timeout leave the cancellation to end the request.
    auto request = Make("/stall", 10000);
    request->StartDownload();
    // Waits for the first progress event, so the cancellation hits a transfer that has begun and
    // has part of its body.
    StepUntilExecuted([&] { return !recorded->progress.empty(); });
    request->CancelDownload();
    StepUntilExecuted();
    EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::WebRequestCanceled);
    EXPECT_EQ(request->Error(), "Request has been cancelled.");
    EXPECT_EQ(recorded->events.back(), "Executed");
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(FileDownloadRequestTest, AnExistingDestinationIsKeptUnlessOverwriteIsAsked) {
    ASSERT_TRUE(Lumora::Utility::FileUtility::WriteTextFile(Destination(), "old", Lumora::Utility::TargetDirectory::Global));
    auto request = Make("/file");
    request->StartDownload();
    // One frame is enough, as the refusal does not wait for an answer from the server.
    StepFrame();
    EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::FileAlreadyExist);
    EXPECT_EQ(request->Error(), "Destination target file (" + Destination() +
                                    ") exists. Set OverwriteIfExists to true, if you want to enable file overwrites.");
    EXPECT_EQ(recorded->executed, 1);
    EXPECT_EQ(hits["/file"].load(), 0) << "no request reaches the server";
    EXPECT_EQ(Lumora::Utility::FileUtility::ReadTextFile(Destination(), Lumora::Utility::TargetDirectory::Global), "old");

    // A fresh record for the second attempt, since the refused one has been counted as executed.
    recorded = std::make_shared<Recorded>();
    request = Make("/file");
    request->OverwriteIfExists = true;
    request->StartDownload();
    StepUntilExecuted();
    EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::Success);
    EXPECT_EQ(fs::file_size(Destination()), payload.size());
}

TEST_F(FileDownloadRequestTest, WebRequestsSendFormAndJsonPayloads) {
    using Lumora::Web::WebRequest;
    auto form = WebRequest::Create(
        Url("/echo"), Lumora::Web::UrlEncodedPayload::CreateFromDictionary({{"a b&c=", "1&x=2"}, {"k", "v"}}));
    // Unescaped, the & and = inside the key and value would split the first pair into three
    // parameters, "a b", "c" and "x".
    EXPECT_EQ(form->FullUrl(), Url("/echo") + "?a%20b%26c%3D=1%26x%3D2&k=v");
    // An atomic, because this request is not told to dispatch its events on the main thread.
    std::atomic<bool> formDone{false};
    form->Send([&](const WebRequest&) { formDone = true; });

    Lumora::Serialization::Json::JsonPayload json;
    json.text = R"({"n":1})";
    // The test never sets a method; creating the request with a JSON payload is what makes it a
    // POST and gives it its content type.
    auto post = WebRequest::Create(Url("/json"), json);
    post->DispatchEventsInMainThread = true;
    std::atomic<bool> postDone{false};
    post->Executed().Add([&] { postDone = true; });
    post->Send();

    // Frames must keep running while waiting, since the completion of the POST is delivered from
    // the main-thread queue.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!(formDone && postDone) && std::chrono::steady_clock::now() < deadline) StepFrame();
    ASSERT_TRUE(formDone && postDone);
    EXPECT_TRUE(form->Response().success);
    EXPECT_EQ(form->Response().text, "a b&c==1&x=2;k=v;") << "one parameter per key: escaping keeps them apart";
    EXPECT_EQ(post->Method, "POST");
    EXPECT_EQ(post->Response().text, R"(application/json|{"n":1})");
}

TEST_F(FileDownloadRequestTest, AWebRequestKeepsNoMoreAnswerThanItsLimit) {
    using Lumora::Web::WebRequest;
    auto request = WebRequest::Create(Url("/file"));
    // The body is 204800 bytes, far over the limit. The request then fails with an empty text and
    // does not hand over the first 1000 bytes.
    request->MaxResponseBytes = 1000;
    std::atomic<bool> done{false};
    request->Send([&](const WebRequest&) { done = true; });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done && std::chrono::steady_clock::now() < deadline) StepFrame();
    ASSERT_TRUE(done);
    EXPECT_FALSE(request->Response().success);
    EXPECT_TRUE(request->Response().text.empty());
    EXPECT_EQ(request->Response().message, "the answer's body is larger than 1000 bytes");
}

// The file name comes from the address: one that is no file of the folder
// fails at the start, touching neither the network nor the disk.
TEST(FileDownloadRequestNameTest, ANameFromTheAddressMustBeAFileOfTheFolder) {
    const fs::path folder = Engine::Testing::MakeTemporaryFolder("framework-download-name");
    auto Url = [](const std::string& path) { return "http://127.0.0.1:9" + path; };
    Engine::ApplicationPaths paths;
    paths.SetPersistentDataPath(folder / "persistent");
    // The target folder is resolved from these process-wide values, so they are set before the
    // first Create and put back to defaults at the end for later tests.
    Lumora::Host::Application::CacheRuntimeValues(paths);
    const auto target = Lumora::Utility::TargetDirectory::PersistentDataPath;
    // The query and the fragment are cut off before the name is taken, so the slash and dots in
    // "?x=/.." do not count and the name is "file".
    EXPECT_EQ(fs::path(FileDownloadRequest::Create(Url("/dir/file?x=/..#y"), target)->DestinationPath()),
              folder / "persistent" / "file");
    // In turn: an empty name, the folder itself, its parent, a parent path hidden behind an
    // escaped slash, and a name with a backslash.
    for (const char* path : {"/dir/", "/dir/.", "/dir/..", "/dir/..%2F..\\evil", "/dir/a\\b"}) {
        SCOPED_TRACE(path);
        Engine::Testing::LogCapture log;
        auto request = FileDownloadRequest::Create(Url(path), target);
        int failed = 0;
        request->Failed().Add([&] { ++failed; });
        // No frame is stepped here: the failure has to arrive before StartDownload returns.
        request->StartDownload();
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::BadWebRequest);
        EXPECT_NE(request->Error().find("Cannot download"), std::string::npos);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    }
    // Neither the refused requests nor the valid one, which was created but not started, may have
    // made the folder.
    EXPECT_FALSE(fs::exists(folder / "persistent"));
    Lumora::Host::Application::CacheRuntimeValues(Engine::ApplicationPaths{});
    fs::remove_all(folder);
}

TEST(FileDownloaderStatusCodeTest, HttpStatusesAndMessages) {
    // Pairs of HTTP status and expected code, taken at both sides of each border: 200 to 299 give
    // 0, 500 to 599 give 500, and the rest, such as 199, 300 and 600, give 400.
    const std::pair<int, int> statuses[] = {{199, 400}, {200, 0}, {299, 0}, {300, 400}, {404, 400},
                                            {499, 400}, {500, 500}, {599, 500}, {600, 400}};
    for (auto [http, code] : statuses) EXPECT_EQ(FileDownloaderStatusCode::AnalyzeHttpStatusCode(http), code) << http;
    EXPECT_STREQ(FileDownloaderStatusCode::GetMessage(2), "Request timed out.");
    // A code without a message yields a null pointer, not an empty text, so callers have to check
    // for it.
    EXPECT_EQ(FileDownloaderStatusCode::GetMessage(3), nullptr);
}

}  // namespace
