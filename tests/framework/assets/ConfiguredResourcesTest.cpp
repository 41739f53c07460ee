/*
 * Runs the service over resources listed in its configuration: downloads, versions across
 * restarts, start-up cleaning, cancelling, packaged copies, variants and refused paths. A fixture
 * test prepares cache files where it needs them, calls Boot with a resources node, loads through
 * the service, and then compares files on disk, log lines and the server's hit count. The hit
 * count is what separates a copy from the network from one found locally. Entries under the cache
 * folders that are written before Boot go through the cleaning it sets off. The last test does
 * without the fixture and starts the packaged configuration.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/modules/assets/AssetsService.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "tests/framework/assets/AssetsFixture.h"
#include "tests/support/FrameworkStart.h"

namespace {

namespace fs = std::filesystem;
using Lumora::Assets::IAssetFileDownloadRequest;
using Lumora::Assets::ITextureRequest;

// Builds the whole resources array for Node. The extra text lands inside defaultVariant right
// after the version number, so it must be empty or begin with a comma.
std::string LogoResource(int requiredVersion = 1, const std::string& extra = "") {
    return R"([{"identifier":"logo","defaultVariant":{"serverRelativePath":"img/logo.png","requiredVersion":)" +
           std::to_string(requiredVersion) + extra + "}}]";
}

class ConfiguredResourcesTest : public AssetsTesting::AssetsFixture {
protected:
    // Hands back the request even after a timeout or a failed load, since EXPECT only records the
    // miss; callers check IsSuccessful themselves. A load served locally is done before any frame
    // is stepped.
    std::shared_ptr<ITextureRequest> LoadAndWait(std::string_view resource) {
        auto request = service->LoadTexture(resource);
        EXPECT_TRUE(StepUntil([&] { return request->IsDone(); })) << resource;
        return request;
    }
    // Sets the file's last access to `ago` before now.
    void AccessedAgo(const std::string& relative, std::chrono::seconds ago) const {
        const auto then = std::chrono::system_clock::now() - ago;
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(then.time_since_epoch()).count();
        // The first entry is the access time, in whole seconds. The second is the modification
        // time, which UTIME_OMIT leaves as it was, so the cleaning has only the last access to go
        // by.
        const struct timespec times[2] = {{static_cast<time_t>(seconds), 0}, {0, UTIME_OMIT}};
        ASSERT_EQ(utimensat(AT_FDCWD, (Persistent() / relative).c_str(), times, 0), 0);
    }
    // Writes a data file and a sidecar in the form the service itself writes. The base has no
    // extension: "Temp/old_1" with ".png" gives Temp/old_1.png and Temp/old_1.meta.
    void WriteEntry(const std::string& base, const std::string& extension, std::uint32_t version = 1) const {
        WriteCacheBytes(base + extension, red);
        WriteCache(base + ".meta", R"({"fileVersion":)" + std::to_string(version) +
                                       R"(,"mimeType":"image/png","fileExtension":")" + extension + R"("})");
    }
};

TEST_F(ConfiguredResourcesTest, AResourceIsDownloadedOnceAndServedFromTheCacheAfterARestart) {
    Boot(Node(LogoResource()));
    auto first = LoadAndWait("logo");
    ASSERT_TRUE(first->IsSuccessful()) << first->Error();
    EXPECT_EQ(first->LoadedTexture()->Width(), 4);
    EXPECT_EQ(Hits("/img/logo.png"), 1);
    // The entry is named after the identifier "logo", not after the server path "img/logo.png".
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"AssetBundles/logo.meta", "AssetBundles/logo.png"}));
    EXPECT_EQ(service->GetCachedResourcePath("logo"), (Persistent() / "AssetBundles/logo.png").string());
    EXPECT_FALSE(service->IsDownloadingResource("logo"));

    // Up to date: the download form succeeds inside the call.
    std::vector<float> progress;
    std::shared_ptr<IAssetFileDownloadRequest> done;
    // The callbacks come in the order progress, success, failure. No frame is stepped before the
    // checks, so they hold only if the success callback runs inside this call.
    service->DownloadResource("logo", [&](float p) { progress.push_back(p); },
                              [&](const std::shared_ptr<IAssetFileDownloadRequest>& r) { done = r; }, {});
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->StatusCode(), 0);
    EXPECT_EQ(progress, std::vector<float>{1.0f});

    Restart(Node(LogoResource()));
    EXPECT_EQ(CacheFiles().size(), 2u) << "the start-up cleaning keeps a configured entry";
    // Drops the lines logged so far, so the message checked below has to come from this load.
    log.Clear();
    auto cached = service->LoadTexture("logo");
    EXPECT_TRUE(cached->IsDone()) << "from the cache within the call";
    EXPECT_TRUE(cached->IsSuccessful());
    EXPECT_TRUE(log.Contains("Loading resource \"logo\" from local cache..."));
    EXPECT_EQ(Hits("/img/logo.png"), 1);

    // A request of no loadable type is refused through the exception policy.
    int suppressed = 0;
    // The configuration turns throwing off, so the refusal arrives here as a notification and the
    // call returns normally, leaving the request Idle.
    auto watch = Lumora::Exceptions::WouldThrow().Subscribe([&](const std::exception& error) {
        ++suppressed;
        EXPECT_EQ(std::string(error.what()), "Unsupported AssetRequest type: Lumora.Assets.AssetRequest.");
    });
    auto plain = std::make_shared<Lumora::Assets::AssetRequest>();
    std::dynamic_pointer_cast<Lumora::Assets::AssetsService>(service)->LoadTexture(plain, "logo", std::nullopt);
    EXPECT_EQ(suppressed, 1);
    EXPECT_EQ(plain->State(), Lumora::Assets::AssetRequestState::Idle);

    // Raising the required version to 2 makes the cached version 1 stale without touching the
    // files. The server now sends green, so a green pixel proves that the new bytes were
    // downloaded and loaded, and the sidecar is rewritten with version 2.
    Restart(Node(LogoResource(2)));
    EXPECT_FALSE(service->IsResourceUpToDate("logo"));
    ServeImageBytes(green);
    auto newer = LoadAndWait("logo");
    ASSERT_TRUE(newer->IsSuccessful()) << newer->Error();
    EXPECT_EQ(newer->LoadedTexture()->Pixel(0, 0), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(Hits("/img/logo.png"), 2);
    EXPECT_EQ(ReadCache("AssetBundles/logo.meta"), R"({"fileVersion":2,"mimeType":"image/png","fileExtension":".png"})");
}

TEST_F(ConfiguredResourcesTest, TheStartUpCleaningRemovesUnconfiguredEntriesAndTheirEmptyFolders) {
    // Entries go in before Boot because the cleaning runs as the service starts. Only "logo" is
    // configured, so "old/deep/thing" goes, and with it both folders it leaves empty.
    WriteEntry("AssetBundles/logo", ".png");
    WriteEntry("AssetBundles/old/deep/thing", ".png");
    WriteCacheBytes("AssetBundles/loose.bin", red);  // no sidecar: not an entry, left alone
    Boot(Node(LogoResource()));
    EXPECT_TRUE(log.Contains("Removed undefined assets resource from the cache: AssetBundles/old/deep/thing.png"));
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"AssetBundles/logo.meta", "AssetBundles/logo.png", "AssetBundles/loose.bin"}));
    EXPECT_FALSE(fs::exists(Persistent() / "AssetBundles/old"));

    // The cleaning would leave this file alone, and the top folder could then never become empty.
    fs::remove(Persistent() / "AssetBundles/loose.bin");
    Restart(Node());
    EXPECT_TRUE(CacheFiles().empty());
    EXPECT_FALSE(fs::exists(Persistent() / "AssetBundles")) << "the top folder goes once empty";
}

TEST_F(ConfiguredResourcesTest, TemporaryFilesUnreadForLongerThanTheRetentionAreRemoved) {
    WriteEntry("Temp/old_1", ".png");
    WriteEntry("Temp/recent_2", ".png");
    WriteCacheBytes("Temp/broken_3.png", red);
    WriteCache("Temp/broken_3.meta", "{not json");
    // Node's default retention is 7 days, so 8 days is too old and a minute short of 7 is not.
    // That minute leaves Boot time to run before the file reaches the limit. The third entry is 30
    // days old but stays, because its sidecar cannot be read; it costs one warning.
    AccessedAgo("Temp/old_1.png", std::chrono::hours(24 * 8));
    AccessedAgo("Temp/recent_2.png", std::chrono::hours(24 * 7) - std::chrono::minutes(1));
    AccessedAgo("Temp/broken_3.png", std::chrono::hours(24 * 30));
    Boot(Node());
    EXPECT_TRUE(log.Contains("Removed unused assets temporary file from the cache: Temp/old_1.png"));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "Temp/broken_3.meta"), 1u);
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"Temp/broken_3.meta", "Temp/broken_3.png", "Temp/recent_2.meta",
                                                      "Temp/recent_2.png"}));
    EXPECT_TRUE(fs::exists(Persistent() / "Temp")) << "temporary cleaning keeps the folder";
}

TEST_F(ConfiguredResourcesTest, ASecondLoadOfAVariantBeingDownloadedFailsAtOnce) {
    Boot(Node(LogoResource()));
    auto first = service->LoadTexture("logo");
    int secondFinished = 0;
    // No frame is stepped between the two loads, so the first is still under way. The second is
    // refused inside the call: its callback has run once by the time the call returns.
    auto second = service->LoadTexture("logo", [&](ITextureRequest&) { ++secondFinished; });
    EXPECT_EQ(secondFinished, 1);
    EXPECT_EQ(second->StatusCode(), 402);
    EXPECT_EQ(second->Error(),
              "Another request is already downloading the resource variant. Check if any request is downloading the "
              "variant before starting the download. ");
    EXPECT_TRUE(service->IsDownloadingResource("logo"));
    // The refused request has not taken the first one's place. The cast brings both pointers to
    // the same base type for the comparison.
    EXPECT_EQ(service->GetCurrentDownloadRequest("logo").get(), static_cast<Lumora::Assets::IAssetRequest*>(first.get()));
    ASSERT_TRUE(StepUntil([&] { return first->IsDone(); }));
    EXPECT_TRUE(first->IsSuccessful()) << first->Error();
    EXPECT_EQ(Hits("/img/logo.png"), 1);
}

TEST_F(ConfiguredResourcesTest, ACancelledLoadFinishesOnceAndALaterLoadDownloadsAgain) {
    Boot(Node(R"([{"identifier":"stalled","defaultVariant":{"serverRelativePath":"stall"}}])"));
    std::vector<std::int32_t> finished;
    auto request = service->LoadTexture("stalled", [&](ITextureRequest& r) { finished.push_back(r.StatusCode()); });
    // Waits until the server has the request, so the cancel meets a transfer in flight and not one
    // still to be sent.
    ASSERT_TRUE(StepUntil([&] { return Hits("/stall") == 1; }));
    service->CancelDownload("stalled");
    // The cancel finishes the request inside the call, before another frame, with status 499 and
    // full progress.
    EXPECT_EQ(finished, std::vector<std::int32_t>{499});
    EXPECT_EQ(request->Error(), "Client closed the request.");
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    // The download may stay registered while its transfer winds down, and a load started in that
    // time would be refused as a second one. Wait for this before loading again.
    ASSERT_TRUE(StepUntil([&] { return !service->IsDownloadingResource("stalled"); }));
    // Gives a late report from the transfer some frames to arrive; the list must still hold a
    // single 499.
    for (int i = 0; i < 5; ++i) world.StepFrame();
    EXPECT_EQ(finished, std::vector<std::int32_t>{499}) << "the web layer's cancellation finishes nothing again";

    auto again = service->LoadTexture("stalled");
    // A second hit shows that the new load opened its own transfer and did not pick up the
    // cancelled one.
    ASSERT_TRUE(StepUntil([&] { return Hits("/stall") == 2; }));
    EXPECT_EQ(again->State(), Lumora::Assets::AssetRequestState::Downloading);
    service->CancelDownload("stalled");
    ASSERT_TRUE(StepUntil([&] { return !service->IsDownloadingResource("stalled"); }));
    // Neither cancelled transfer leaves a file behind, in the cache or among the temporary files.
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(ConfiguredResourcesTest, DeinitializingCancelsTheDownloadsInProgress) {
    Boot(Node(R"([{"identifier":"stalled","defaultVariant":{"serverRelativePath":"stall"}}])"));
    std::vector<std::int32_t> finished;
    auto request = service->LoadTexture("stalled", [&](ITextureRequest& r) { finished.push_back(r.StatusCode()); });
    ASSERT_TRUE(StepUntil([&] { return Hits("/stall") == 1; }));
    // The callback fires during this call, so the status is checked without stepping a frame.
    Core::Deinitialize();
    EXPECT_EQ(finished, std::vector<std::int32_t>{499});
    // The transfer winds down on its own thread; once it reports back the
    // download lets go of the request.
    EXPECT_TRUE(StepUntil([&] { return request.use_count() == 1; }));
}

TEST_F(ConfiguredResourcesTest, APackagedCopyServesWhenItsVersionIsHighEnough) {
    ASSERT_TRUE(Engine::FileUtility::WriteBytes(world.paths().StreamingAssetsPath() / "packaged/logo.png", red).Ok());
    // The packaged copy states version 3 where 2 is required, so the resource is up to date with
    // nothing in the cache. The load then finishes inside the call, without a request to the
    // server.
    Boot(Node(LogoResource(2, R"(,"streamingAssetsPath":"packaged/logo.png","versionInStreamingAssets":3)")));
    EXPECT_TRUE(service->IsResourceUpToDate("logo"));
    auto packaged = service->LoadTexture("logo");
    EXPECT_TRUE(packaged->IsSuccessful()) << packaged->Error();
    EXPECT_TRUE(log.Contains("Resource \"logo\" version in streaming assets is higher than required."));
    EXPECT_TRUE(log.Contains("Loading resource \"logo\" from streaming assets..."));
    EXPECT_EQ(Hits("/img/logo.png"), 0);

    // Version 1 is below the required 2, so the same packaged file is passed over and the load
    // goes to the server.
    Restart(Node(LogoResource(2, R"(,"streamingAssetsPath":"packaged/logo.png","versionInStreamingAssets":1)")));
    auto downloaded = LoadAndWait("logo");
    EXPECT_TRUE(downloaded->IsSuccessful()) << downloaded->Error();
    EXPECT_EQ(Hits("/img/logo.png"), 1) << "an older packaged copy does not count";
}

TEST_F(ConfiguredResourcesTest, ALegacyEntryIsMovedToTheVariantsPathOnUse) {
    // The legacy layout names the entry after the server path and keeps ".png" in the base, with
    // an empty extension in the sidecar. The move renames it to the identifier but carries the
    // empty extension along, which is why the result is "AssetBundles/logo" and not "logo.png".
    WriteCacheBytes("AssetBundles/img/logo.png", red);
    WriteCache("AssetBundles/img/logo.png.meta", R"({"fileVersion":1,"mimeType":"image/png","fileExtension":""})");
    Boot(Node(LogoResource()));
    auto request = service->LoadTexture("logo");
    EXPECT_TRUE(request->IsSuccessful()) << request->Error();
    EXPECT_TRUE(log.Contains("Moving resource \"logo\" to the new path..."));
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"AssetBundles/logo", "AssetBundles/logo.meta"}));
    EXPECT_EQ(Hits("/img/logo.png"), 0);
}

TEST_F(ConfiguredResourcesTest, PathsThatLeaveTheCacheFolderAreRefused) {
    // Three ways out of the folder: an identifier that climbs with "..", an absolute server path,
    // and a variant identifier with a backslash.
    Boot(Node(R"([{"identifier":"../../outside","defaultVariant":{"serverRelativePath":"img/logo.png"}},
                 {"identifier":"abs","defaultVariant":{"serverRelativePath":"/etc/x"}},
                 {"identifier":"slash","variants":[{"identifier":"a\\b","serverRelativePath":"img/logo.png"}]}])"));
    // The resource "slash" has only a named variant. Without this default, a load that names no
    // variant would throw at the lookup and never reach the path check.
    service->AddDefaultVariant("a\\b");
    WriteEntry("outside", ".png");  // what a delete must not reach
    for (const char* resource : {"../../outside", "abs", "slash"}) {
        SCOPED_TRACE(resource);
        auto request = service->LoadTexture(resource);
        // The refusal comes inside the call, with no frame stepped. DownloadResource below reports
        // the same status through its failure callback.
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->StatusCode(), 400);
        EXPECT_EQ(request->Error(), "Invalid resource path.");
        std::shared_ptr<IAssetFileDownloadRequest> failed;
        service->DownloadResource(resource, {}, {}, [&](const std::shared_ptr<IAssetFileDownloadRequest>& r) { failed = r; });
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->StatusCode(), 400);
        EXPECT_FALSE(service->IsResourceUpToDate(resource));
        // Must do nothing for a refused path; the check on outside.png after the loop shows that
        // it did not reach that file.
        service->DeleteCachedResource(resource);
        EXPECT_TRUE(service->GetCachedResourcePath(resource).empty());
    }
    // Steps some frames so that a request queued by mistake would reach the server and show up in
    // the hit count.
    for (int i = 0; i < 5; ++i) world.StepFrame();
    EXPECT_EQ(Hits("/img/logo.png"), 0);
    EXPECT_TRUE(fs::exists(Persistent() / "outside.png"));
    EXPECT_FALSE(fs::exists(Persistent().parent_path().parent_path() / "outside.png"));
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(ConfiguredResourcesTest, VariantsAreFoundByNameOrByTheDefaultList) {
    Boot(Node(R"([{"identifier":"multi","variants":[{"identifier":"a","serverRelativePath":"img/logo.png"},
                                                    {"identifier":"b","serverRelativePath":"img/logo.png"}]}])"));
    // Returns the text of a thrown std::invalid_argument, or a marker if nothing was thrown. These
    // lookups throw even though the configuration turns the exception policy's throwing off.
    auto message = [&](auto&& call) {
        try {
            call();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("<no error>");
    };
    EXPECT_EQ(message([&] { service->LoadTexture("multi"); }),
              "Resource with identifier \"multi\" contains at least one variant. None from default variants were found. "
              "Use GetVariant with variantName instead.");
    EXPECT_EQ(message([&] { service->LoadTexture("nope"); }), "Could not find resource named \"nope\" in Assets config.");
    EXPECT_EQ(message([&] { service->IsResourceUpToDate("multi", "c"); }),
              "Variant with identifier \"c\" does not exist in \"multi\" resource.");
    // "x" names no variant of "multi", so the search passes over it and settles on "b". The list
    // keeps the order in which names were added.
    service->AddDefaultVariant("x");
    service->AddDefaultVariant("b");
    EXPECT_EQ(service->GetDefaultVariants(), (std::vector<std::string>{"x", "b"}));
    auto request = service->LoadTexture("multi");
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_TRUE(request->IsSuccessful()) << request->Error();
    // A named variant is stored in a folder called after its resource, here "multi/b". The default
    // variant of "logo" sits directly under AssetBundles.
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"AssetBundles/multi/b.meta", "AssetBundles/multi/b.png"}));
    service->DeleteCachedResource("multi", "b");
    EXPECT_FALSE(fs::exists(Persistent() / "AssetBundles")) << "with its empty folders";
}

// As the runner starts: the packaged configuration.
TEST(AssetsPackagedStartTest, TheRealStartRunsOneAssetsServiceAfterTheEngineHost) {
    Engine::Testing::LogCapture quiet;
    Engine::Testing::TestWorld world;
    TestSupport::StartPackagedFramework(world);
    ASSERT_TRUE(Core::IsInitialized());
    auto service = Core::GetService<Lumora::Assets::IAssetsService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(Core::Assets(), service);
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_NE(std::dynamic_pointer_cast<Lumora::Assets::AssetsService>(service), nullptr);
    std::vector<std::string> order;
    // Initializers without a service type are skipped; the others keep their place in the list, so
    // positions in order can be compared.
    for (const auto& initializer : Core::Initializer()->Initializers())
        if (initializer->ServiceType() != nullptr) order.push_back(initializer->ServiceType()->fullName);
    const auto host = std::find(order.begin(), order.end(), "Lumora.Host.EngineHostService");
    const auto assets = std::find(order.begin(), order.end(), "Lumora.Assets.AssetsService");
    ASSERT_NE(assets, order.end());
    // Needs no check of its own for a missing host: find would return end(), which is not before
    // assets, and the comparison would fail.
    EXPECT_LT(host, assets);
    // No fixture cleans up here, so the test itself quits the framework and resets the exception
    // and main-thread state that later tests in the process share.
    Lumora::FrameworkBoot::Quit(world);
    Lumora::Exceptions::Deinitialize();
    Lumora::Utility::ThreadUtility::Reset();
}

}  // namespace
