/*
 * Exercises the service's temporary downloads end to end: a request goes to the fixture's test
 * server, and a good answer becomes a cache entry made of a data file and a .meta sidecar under
 * the persistent folder. Requests that need the network finish while the test steps the simulated
 * world. A result that is present before stepping therefore came from inside the call, and several
 * tests use this to tell a cache hit or an immediate refusal from a finished download. Server hit
 * counts and the listing of cache files then show what the request really did.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/AssetBundleRegistry.h"
#include "framework/modules/assets/AssetsRequestStatusCode.h"
#include "framework/modules/assets/Cache.h"
#include "framework/modules/foundation/FileUtility.h"
#include "tests/framework/assets/AssetsFixture.h"

namespace {

namespace fs = std::filesystem;
using AssetsTesting::ExpectedUrlHash;
using Lumora::Assets::IAssetFileDownloadRequest;
using Lumora::Assets::ITextureRequest;

// What the callbacks of one call saw.
struct TemporaryOutcome {
    // Counts rather than flags, so a callback that runs twice shows up as 2 in the tests that
    // expect exactly 1.
    int succeeded = 0;
    int failed = 0;
    std::vector<float> progress;
    // Stays null until one of the two final callbacks has run, so check the counts before
    // dereferencing it.
    std::shared_ptr<IAssetFileDownloadRequest> request;
    bool Done() const { return succeeded + failed > 0; }
};

// The service is already running with the default node when a test body begins. A test that needs
// other settings calls Restart with its own node.
class TemporaryResourcesTest : public AssetsTesting::AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        Boot(Node());
    }

    // Starts a download and returns without stepping. Each callback holds its own copy of the
    // shared pointer, so the outcome stays valid even if a callback runs after the test has
    // dropped its copy.
    std::shared_ptr<TemporaryOutcome> Download(const std::string& url, std::uint32_t version) {
        auto outcome = std::make_shared<TemporaryOutcome>();
        service->DownloadTemporaryResource(
            url, version, [outcome](float p) { outcome->progress.push_back(p); },
            [outcome](const std::shared_ptr<IAssetFileDownloadRequest>& r) {
                ++outcome->succeeded;
                outcome->request = r;
            },
            [outcome](const std::shared_ptr<IAssetFileDownloadRequest>& r) {
                ++outcome->failed;
                outcome->request = r;
            });
        return outcome;
    }
    // Uses EXPECT because a function that returns a value cannot use ASSERT. If the wait fails,
    // the caller still gets the outcome, with both counts at 0 and a null request.
    std::shared_ptr<TemporaryOutcome> DownloadAndWait(const std::string& url, std::uint32_t version) {
        auto outcome = Download(url, version);
        EXPECT_TRUE(StepUntil([&] { return outcome->Done(); })) << url;
        return outcome;
    }
    std::shared_ptr<ITextureRequest> LoadAndWait(const std::string& url, std::uint32_t version) {
        auto request = service->LoadTemporaryTexture(url, version);
        EXPECT_TRUE(StepUntil([&] { return request->IsDone(); })) << url;
        return request;
    }
    // Path of an entry relative to the persistent folder, without extension. For "/img.png" the
    // name is "img", giving "Temp/img_" plus the hash of the whole address; callers append ".png"
    // or ".meta" themselves.
    std::string TempBase(const std::string& name, const std::string& url) const {
        return "Temp/" + name + "_" + ExpectedUrlHash(url);
    }
};

TEST_F(TemporaryResourcesTest, ATextureIsDownloadedOnceAndThenServedFromTheCache) {
    const std::string url = Url("/img.png");
    const std::string base = TempBase("img", url);
    auto first = LoadAndWait(url, 1);
    ASSERT_TRUE(first->IsSuccessful()) << first->Error();
    // A success reports 0 here, not the HTTP status of the answer.
    EXPECT_EQ(first->StatusCode(), 0);
    ASSERT_NE(first->LoadedTexture(), nullptr);
    EXPECT_EQ(first->LoadedTexture()->Width(), 4);
    EXPECT_EQ(first->LoadedTexture()->Pixel(1, 1), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(first->LoadedTexture()->RequestedFormat(), 72) << "the default load arguments";
    EXPECT_EQ(first->LoadedTexture()->MipCount(), -1);
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{base + ".meta", base + ".png"}));
    // The whole sidecar text is compared, so a change in key order or spacing fails here too.
    EXPECT_EQ(ReadCache(base + ".meta"), R"({"fileVersion":1,"mimeType":"image/png","fileExtension":".png"})");
    EXPECT_EQ(Hits("/img.png"), 1);

    // The same version: succeeded inside the call, nothing asked of the server.
    auto again = Download(url, 1);
    // No frame has been stepped since the call, so a count of 1 proves that the entry was served
    // synchronously. The single 1.0 in the progress list shows that a cache hit still reports
    // completion once.
    EXPECT_EQ(again->succeeded, 1);
    EXPECT_EQ(again->progress, std::vector<float>{1.0f});
    EXPECT_EQ(again->request->StatusCode(), 0);
    EXPECT_EQ(fs::path(again->request->DestinationPath()), Persistent() / (base + ".png"));
    EXPECT_EQ(Hits("/img.png"), 1);
    EXPECT_EQ(*service->GetCachedTemporaryResourcePath(url), (Persistent() / (base + ".png")).string());

    // A newer version replaces the entry: the new pixels, one file.
    ServeImageBytes(green);
    auto second = LoadAndWait(url, 2);
    ASSERT_TRUE(second->IsSuccessful()) << second->Error();
    EXPECT_EQ(second->LoadedTexture()->Pixel(0, 0), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{base + ".meta", base + ".png"}));
    EXPECT_EQ(ReadCache(base + ".meta"), R"({"fileVersion":2,"mimeType":"image/png","fileExtension":".png"})");
    // The sidecar now holds version 2, so asking for 2 is satisfied and asking for 3 is not.
    EXPECT_TRUE(service->IsTemporaryResourceUpToDate(url, 2));
    EXPECT_FALSE(service->IsTemporaryResourceUpToDate(url, 3));
}

TEST_F(TemporaryResourcesTest, AContentTypeWithParametersGivesNoExtension) {
    const std::string url = Url("/typed");
    auto outcome = DownloadAndWait(url, 1);
    EXPECT_EQ(outcome->succeeded, 1);
    const std::string base = TempBase("typed", url);
    // With an empty extension the data file is named by the bare base, which comes before its
    // ".meta" neighbour in the listing.
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{base, base + ".meta"}));
    // The content type is stored whole, parameters included. Since "image/png; charset=binary" is
    // not the plain "image/png", it yields no extension.
    EXPECT_EQ(ReadCache(base + ".meta"),
              R"({"fileVersion":1,"mimeType":"image/png; charset=binary","fileExtension":""})");
    EXPECT_EQ(outcome->request->DownloadedFileLocation(), base);
}

TEST_F(TemporaryResourcesTest, FailedDownloadsEndWithTheirCodeAndLeaveNothing) {
    struct Case {
        const char* path;
        std::int32_t code;
        const char* error;  // the start of the text
    };
    const Case cases[] = {
        {"/missing", 400, "the server answered 404"},
        {"/broken", 500, "the server answered 503"},
    };
    // The code keeps only the class of the server's error: 404 is reported as 400 and 503 as 500.
    // The exact status survives in the error text, which is why its start is compared as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto outcome = DownloadAndWait(Url(c.path), 1);
        EXPECT_EQ(outcome->failed, 1);
        EXPECT_EQ(outcome->succeeded, 0);
        EXPECT_EQ(outcome->request->StatusCode(), c.code);
        EXPECT_TRUE(outcome->request->Error().starts_with(c.error)) << outcome->request->Error();
    }
    EXPECT_TRUE(CacheFiles().empty());
    EXPECT_FALSE(fs::exists(Persistent() / "Temp")) << "the folder the download made goes too";
}

TEST_F(TemporaryResourcesTest, AStalledDownloadTimesOut) {
    Restart(Node("[]", 500));
    auto request = LoadAndWait(Url("/stall"), 1);
    EXPECT_FALSE(request->IsSuccessful());
    // A transfer that breaks off also ends with code 1, as the next test shows, so the text is
    // what identifies the timeout.
    EXPECT_EQ(request->StatusCode(), 1);
    EXPECT_EQ(request->Error(), "Request timed out.");
    EXPECT_TRUE(CacheFiles().empty());
}

// The first download stores version 1 intact, then the server is told to break the transfer of
// version 2. The old entry has to outlive the failure, so new data must not touch it before the
// transfer is complete.
TEST_F(TemporaryResourcesTest, ABrokenTransferKeepsTheEntryItWouldHaveReplaced) {
    const std::string url = Url("/partial");
    ASSERT_EQ(DownloadAndWait(url, 1)->succeeded, 1);
    const auto before = CacheFiles();
    partialBreaks = true;
    auto broken = DownloadAndWait(url, 2);
    EXPECT_EQ(broken->failed, 1);
    EXPECT_EQ(broken->request->StatusCode(), 1);
    // This compares names only; the size check that follows shows that the data file was not cut
    // short.
    EXPECT_EQ(CacheFiles(), before);
    EXPECT_EQ(ReadCache(TempBase("partial", url)).size(), 10000u);
    // Served within the call, so the sidecar must still say version 1 after the failed attempt at
    // version 2.
    EXPECT_EQ(Download(url, 1)->succeeded, 1) << "still served";
}

// The transfer itself works and the failure comes later, when the file is decoded. The entry has
// to go, because a kept one would be served from the cache and fail again on each request for that
// version.
TEST_F(TemporaryResourcesTest, AFileThatIsNoImageFailsTheTextureAndIsRemoved) {
    auto request = LoadAndWait(Url("/notimage"), 1);
    EXPECT_FALSE(request->IsSuccessful());
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Error(), "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.");
    EXPECT_EQ(request->LoadedTexture(), nullptr);
    EXPECT_TRUE(CacheFiles().empty()) << "the next request downloads it again";
    EXPECT_FALSE(service->GetCachedTemporaryResourcePath(Url("/notimage")).has_value());
}

TEST_F(TemporaryResourcesTest, AFullDiskWhileWritingTheSidecarFailsWith101) {
    // The replacement writer throws on its first use, standing in for a full disk without needing
    // one. It is set on the Cache class rather than on the service object.
    Lumora::Assets::Cache::SetFileWriter([](std::string_view, std::string_view) {
        throw Lumora::Utility::IOException("write: No space left on device", 0x80004005u);
    });
    auto request = LoadAndWait(Url("/img.png"), 1);
    EXPECT_EQ(request->StatusCode(), 101);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_TRUE(log.Contains("', because disk is full."));
    // The downloaded data must go as well, since an entry without its sidecar would have no
    // recorded version.
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(TemporaryResourcesTest, AddressesThatCannotBeCachedFailAtOnce) {
    auto empty = Download("", 1);
    // ASSERT, because the request pointer is null unless a callback has run, and the next lines
    // dereference it.
    ASSERT_EQ(empty->failed, 1);
    // Code 0 is also what a success reports, so this failure can be recognised by the callback or
    // the error text but not by the code.
    EXPECT_EQ(empty->request->StatusCode(), 0);
    EXPECT_EQ(empty->request->Error(), "Request failed during processing.");
    EXPECT_TRUE(empty->request->IsDone());
    EXPECT_TRUE(log.Contains("Invalid url ``."));
    for (const char* url : {"ftp://x/y.png", "http://example.com/a.png", "file:///etc/passwd"}) {
        SCOPED_TRACE(url);
        auto refused = Download(url, 1);
        EXPECT_EQ(refused->failed, 1);
        EXPECT_FALSE(refused->request->IsSuccessful());
        EXPECT_TRUE(log.Contains(std::string("Cache processing failed `") + url + "`. This will result in a failed request."));
    }
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(TemporaryResourcesTest, CallsForAnAddressInFlightJoinOneDownload) {
    const std::string url = Url("/img.png");
    auto first = Download(url, 1);
    auto second = Download(url, 1);
    // Both outcomes are awaited, as nothing here promises that they finish in the same frame.
    ASSERT_TRUE(StepUntil([&] { return first->Done() && second->Done(); }));
    // Extra frames give a duplicate callback or a late second download time to appear before the
    // counts are read.
    for (int i = 0; i < 5; ++i) world.StepFrame();
    EXPECT_EQ(first->succeeded, 1);
    EXPECT_EQ(second->succeeded, 1);
    EXPECT_EQ(first->failed + second->failed, 0);
    EXPECT_EQ(Hits("/img.png"), 1);
    EXPECT_EQ(CacheFiles().size(), 2u);
}

TEST_F(TemporaryResourcesTest, BundlesLoadOverFramesAndANameLoadsOnce) {
    std::vector<float> progress;
    // The download's progress first, then the load's, each rising.
    auto first = service->LoadTemporaryBundle(Url("/bundle"), 1, {}, [&](Lumora::Assets::IBundleRequest& r) {
        // Samples from other states are left out, so the list holds the progress of the Loading
        // state only.
        if (r.State() == Lumora::Assets::AssetRequestState::Loading) progress.push_back(r.Progress());
    });
    ASSERT_TRUE(StepUntil([&] { return first->IsDone(); }));
    ASSERT_TRUE(first->IsSuccessful()) << first->Error();
    ASSERT_NE(first->Bundle(), nullptr);
    EXPECT_EQ(first->Bundle()->name(), "creatives");
    EXPECT_TRUE(first->Bundle()->Contains("icon"));
    ASSERT_GE(progress.size(), 4u);
    // Equal neighbours are allowed, since progress may stand still for a frame; only a drop fails.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
    // At least two samples must lie strictly between 0 and 1, so a jump straight from start to
    // finish does not pass.
    EXPECT_GT(std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0.0f && p < 1.0f; }), 1)
        << "progress rises over several frames";

    // The first bundle is still loaded at this point. The file is found in the cache, but loading
    // it clashes with the loaded name and the request fails with 200.
    auto second = service->LoadTemporaryBundle(Url("/bundle"), 1);
    ASSERT_TRUE(StepUntil([&] { return second->IsDone(); }));
    EXPECT_EQ(second->StatusCode(), 200);
    EXPECT_EQ(second->Error(), "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.");
    EXPECT_EQ(Hits("/bundle"), 1) << "the second came from the cache";

    // Unloading releases the name, which is what lets the third request succeed with the same
    // cached file.
    first->Bundle()->Unload(false);
    auto third = service->LoadTemporaryBundle(Url("/bundle"), 1);
    ASSERT_TRUE(StepUntil([&] { return third->IsDone(); }));
    EXPECT_TRUE(third->IsSuccessful()) << "an unloaded name loads again";
}

TEST_F(TemporaryResourcesTest, DeinitializingMidLoadFinishesTheBundleRequestWithoutABundle) {
    auto request = service->LoadTemporaryBundle(Url("/bundle"), 1);
    // Waiting for Loading puts the shutdown after the download, in the middle of the load.
    ASSERT_TRUE(StepUntil([&] { return request->State() == Lumora::Assets::AssetRequestState::Loading; }));
    int finished = 0;
    request->Finished().Add([&](Lumora::Assets::IBundleRequest&) { ++finished; });
    Core::Deinitialize();
    // One frame without elapsed time lets pending work run; the request must have finished by its
    // end, exactly once.
    world.Step(0.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Bundle(), nullptr);
    // A bundle whose load was under way must not stay registered with nobody left to unload it.
    EXPECT_TRUE(world.GetSystem<Engine::AssetBundleRegistry>().GetAllLoadedAssetBundles().empty());
}

TEST_F(TemporaryResourcesTest, ServingFromTheCacheCountsAsAnAccessForTheCleaning) {
    const std::string url = Url("/img.png");
    ASSERT_EQ(DownloadAndWait(url, 1)->succeeded, 1);
    const std::string file = TempBase("img", url) + ".png";
    // Eight days back, so the file looks long unused unless serving it renews its access time.
    const auto then = std::chrono::system_clock::now() - std::chrono::hours(24 * 8);
    // The first entry is the access time and the second the modification time. UTIME_OMIT leaves
    // the latter unchanged, so the test ages the entry by access alone.
    const struct timespec times[2] = {
        {static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(then.time_since_epoch()).count()), 0},
        {0, UTIME_OMIT}};
    ASSERT_EQ(utimensat(AT_FDCWD, (Persistent() / file).c_str(), times, 0), 0);
    ASSERT_EQ(Download(url, 1)->succeeded, 1);  // from the cache
    Restart(Node());
    // Two files: the data file and its sidecar have to survive together.
    EXPECT_EQ(CacheFiles().size(), 2u) << "read a moment ago, so kept";
}

TEST_F(TemporaryResourcesTest, AnUnsupportedFormatIsDecompressedWithAWarning) {
    // The same format number is passed to the load below, which forces the unsupported path.
    world.device().SetUnsupportedTextureFormats({4});
    auto request = service->LoadTemporaryTexture(Url("/img.png"), 1, 4, 1, true);
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    ASSERT_TRUE(request->IsSuccessful());
    EXPECT_TRUE(request->LoadedTexture()->Linear());
    // Exactly one warning is expected, so a repeated message for a single load fails the test.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning,
                                  "Current platform does not support this format RGBA32. The texture will be decompressed."),
              1u);
}

}  // namespace
