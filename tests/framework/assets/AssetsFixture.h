/*
 * SetUp starts an HTTP server on a free loopback port, with handlers for good images, error
 * statuses, a stalled body, a body that can be cut short and a mislabelled one. A test then passes
 * the JSON from Node to Boot, which writes the config file, starts the framework and fetches the
 * service, and drives transfers with StepUntil while the server answers on its own threads.
 * Handlers and test share the hit counters, which are atomic, and the image bytes and released
 * flag, which the mutex guards. TearDown takes the framework down first, then wakes stalled
 * handlers, then stops and joins the server.
 */
#pragma once
// A loopback asset server and a framework started on a test world, for the
// asset service's tests.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/FrameImage.h"
#include "engine/render/PngWriter.h"
#include "engine/storage/FileUtility.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/assets/Cache.h"
#include "framework/modules/assets/IAssetsService.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"

namespace AssetsTesting {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives a 4x4 PNG of one colour, so a test can tell from any pixel which bytes were served.
inline std::vector<std::uint8_t> SolidPng(Engine::Color color) {
    Engine::Render::FrameImage image;
    image.Resize(4, 4);
    image.Clear(color);
    std::vector<std::uint8_t> bytes;
    Engine::Render::PngWriter::Encode(image, bytes);
    return bytes;
}

// The temporary name's number, worked out here on its own: FNV-1a, absolute value.
inline std::string ExpectedUrlHash(std::string_view url) {
    // Starts from FNV-1a's offset basis; the unsigned product wraps modulo 2^32, as the hash
    // requires. Reading unsigned char keeps bytes from 0x80 up from being sign-extended before the
    // xor.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : url) hash = (hash ^ c) * 16777619u;
    // Widened to 64 bits before the sign is changed. An empty address keeps 2166136261, which is
    // -2128831035 as a signed value and prints as "2128831035".
    const auto value = static_cast<std::int64_t>(static_cast<std::int32_t>(hash));
    return std::to_string(value == INT32_MIN ? value : (value < 0 ? -value : value));
}

// A test has to call Boot before it uses service. The cache helpers work earlier too, since their
// folder comes from world, so entries meant for the start-up cleaning are written before Boot.
class AssetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Lumora::Utility::ThreadUtility::SetMainThreadId();
        red = SolidPng({1.0f, 0.0f, 0.0f, 1.0f});
        green = SolidPng({0.0f, 1.0f, 0.0f, 1.0f});
        image = red;
        // Every path gets its entry before the server thread exists, so a handler's lookup finds
        // it and never inserts. Only the counters are atomic; an insert would change the map
        // itself under other threads.
        for (const char* path : {"/img.png", "/img/logo.png", "/typed", "/missing", "/broken", "/stall", "/partial",
                                 "/notimage", "/bundle", "/other.png"})
            hits[path] = 0;
        server.Get("/img.png", [this](const httplib::Request&, httplib::Response& res) { ServeImage("/img.png", res); });
        server.Get("/other.png", [this](const httplib::Request&, httplib::Response& res) { ServeImage("/other.png", res); });
        server.Get("/img/logo.png", [this](const httplib::Request&, httplib::Response& res) { ServeImage("/img/logo.png", res); });
        // Serves the same image with a parameter after the media type, so the header does not
        // equal "image/png".
        server.Get("/typed", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/typed"];
            std::lock_guard lock(mutex);
            res.set_content(std::string(image.begin(), image.end()), "image/png; charset=binary");
        });
        server.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/missing"];
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        server.Get("/broken", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/broken"];
            res.status = 503;
            res.set_content("try later", "text/plain");
        });
        // Headers, then nothing until the test ends.
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/stall"];
            // Blocks without sending a byte of the 1000 announced, then returns false, which makes
            // httplib drop the connection. The predicate covers a release set before the wait
            // begins, and the 20 seconds bound the wait.
            res.set_content_provider(1000, "image/png", [this](std::size_t, std::size_t, httplib::DataSink&) {
                std::unique_lock lock(mutex);
                release.wait_for(lock, 20s, [this] { return released; });
                return false;
            });
        });
        // The whole body, or (once told to break) 4000 of the 10000 bytes announced, then the connection closes.
        server.Get("/partial", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/partial"];
            res.set_content_provider(10000, "application/octet-stream",
                                     [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // httplib calls the provider again with the offset
                                         // reached so far. The first call sends 4000 bytes at
                                         // offset 0; the second, at 4000, either stops or sends
                                         // the other 6000.
                                         if (offset >= 4000 && partialBreaks.load()) return false;
                                         const std::string chunk(offset >= 4000 ? 6000 : 4000, 'p');
                                         sink.write(chunk.data(), chunk.size());
                                         return true;
                                     });
        });
        server.Get("/notimage", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/notimage"];
            // The transfer succeeds and the header claims an image, but the bytes cannot be
            // decoded as one.
            res.set_content("this is text, not pixels", "image/png");
        });
        server.Get("/bundle", [this](const httplib::Request&, httplib::Response& res) {
            ++hits["/bundle"];
            res.set_content(R"({"name":"creatives","assetNames":["banner","icon"]})", "application/octet-stream");
        });
        // Each connection carries one request, so no server worker sits waiting for a second one
        // on an open socket.
        server.set_keep_alive_max_count(1);
        // Binding is split from listening so that the port is known here, before the thread
        // starts.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the listening loop starts would be missed, and the join would wait for ever.
        while (!server.is_running()) std::this_thread::yield();
        world.paths().SetStreamingAssetsPath(world.temporaryRoot() / "streaming");
    }

    void TearDown() override {
        Core::TearDown();
        // The writer is set through a static call, so one installed by a test would otherwise
        // outlast the fixture.
        Lumora::Assets::Cache::SetFileWriter({});
        {
            // Changed under the mutex, so a handler that has just tested the flag and is about to
            // sleep cannot miss the notification. This has to come before the stop: the listening
            // thread waits for its workers, and one still in "/stall" would hold up the join.
            std::lock_guard lock(mutex);
            released = true;
        }
        release.notify_all();
        server.stop();
        serverThread.join();
        Lumora::Exceptions::Deinitialize();
        Lumora::Utility::ThreadUtility::Reset();
        fs::remove_all(root);
    }

    // Copies the image under the mutex because ServeImageBytes may replace it from the test's
    // thread.
    void ServeImage(const char* path, httplib::Response& res) {
        ++hits[path];
        std::lock_guard lock(mutex);
        res.set_content(std::string(image.begin(), image.end()), "image/png");
    }

    std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port) + std::string(path); }

    // Node "CoreAssets" pointing at the loopback server.
    std::string Node(const std::string& resources = "[]", int timeoutMs = 5000, int retentionDays = 7) const {
        // The resources text goes in unquoted, so it must be a JSON array. The server url ends in
        // a slash.
        return R"({"timeout":)" + std::to_string(timeoutMs) + R"(,"temporaryResourcesRetention":)" +
               std::to_string(retentionDays) + R"(,"serverConfig":{"url":")" + Url("/") + R"("},"resources":)" + resources +
               "}";
    }

    // Starts the framework with the node; the logger admits every severity.
    void Boot(const std::string& node) {
        Lumora::Host::Application::CacheRuntimeValues(world.paths());
        // With throwExceptions off, a refusal that goes through the exception policy is seen by
        // subscribing to WouldThrow, not by catching.
        const std::string config =
            R"({"Lumora.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode, Lumora.LoggerConfigurator":)"
            R"({"releaseBuildFilterSettings":{"typeFilter":7}},"diagnostics":{"throwExceptions":"false"},"CoreAssets":)" +
            node + "}";
        Lumora::Utility::FileUtility::WriteTextFile((root / "Core/config.json").string(), config,
                                                    Lumora::Utility::TargetDirectory::Global);
        auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
        Lumora::RegisterFrameworkTypes(*types);
        // The file and the hash both come from config, so an edit to the text belongs before
        // either use.
        Core::SetUp({&world, types, root, Lumora::Utility::CryptographyUtility::MD5(config)});
        service = Core::GetService<Lumora::Assets::IAssetsService>();
        ASSERT_NE(service, nullptr);
    }
    // A fresh service on the same folders.
    void Restart(const std::string& node) {
        // The fixture's own reference goes first, so it does not keep the old service alive. Cache
        // files and hit counts carry over, which lets a test tell a cached copy from a new
        // download.
        service.reset();
        Core::Deinitialize();
        world.Step(0.0f);
        Core::TearDown();
        Boot(node);
    }

    // Steps frames until `done`, for at most `limit` of real time (the transfers are real).
    bool StepUntil(const std::function<bool()>& done, std::chrono::seconds limit = 10s) {
        // A condition that already holds returns true without stepping a frame. A timeout only
        // returns false, so callers have to check the result.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.StepFrame();
            std::this_thread::yield();
        }
        return true;
    }

    fs::path Persistent() const { return world.paths().PersistentDataPath(); }
    // Every file under the persistent folder's cache folders, relative and sorted.
    std::vector<std::string> CacheFiles() const {
        // The error_code form turns a missing folder into an empty walk instead of an exception,
        // so an empty cache gives an empty list.
        std::vector<std::string> files;
        std::error_code ec;
        for (const char* folder : {"AssetBundles", "Temp"})
            for (auto& entry : fs::recursive_directory_iterator(Persistent() / folder, ec))
                if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(Persistent()).generic_string());
        // Directory iteration has no specified order.
        std::sort(files.begin(), files.end());
        return files;
    }
    std::string ReadCache(const std::string& relative) const {
        auto text = Engine::FileUtility::ReadText(Persistent() / relative);
        return text ? text.value : std::string("<missing>");
    }
    void WriteCache(const std::string& relative, std::string_view text) const {
        ASSERT_TRUE(Engine::FileUtility::WriteText(Persistent() / relative, text).Ok());
    }
    void WriteCacheBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        ASSERT_TRUE(Engine::FileUtility::WriteBytes(Persistent() / relative, bytes).Ok());
    }
    // Pass only paths listed in SetUp; another one would be inserted while handlers may be reading
    // the map.
    int Hits(const char* path) { return hits[path].load(); }
    void ServeImageBytes(std::vector<std::uint8_t> bytes) {
        std::lock_guard lock(mutex);
        image = std::move(bytes);
    }

    // Members are destroyed in reverse order, so service goes first and the log capture outlives
    // the world.
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    fs::path root = Engine::Testing::MakeTemporaryFolder("assets-config");
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable release;
    bool released = false;
    std::atomic<bool> partialBreaks{false};
    std::vector<std::uint8_t> image, red, green;
    std::map<std::string, std::atomic<int>> hits;
    std::shared_ptr<Lumora::Assets::IAssetsService> service;
};

}  // namespace AssetsTesting
