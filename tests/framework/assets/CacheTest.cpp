/*
 * Exercises the static helpers beneath the asset service with neither a server nor a started
 * framework: joining and filtering addresses, naming temporary files, mapping status codes and
 * content types, and the cache on disk. The cache tests build entries by hand, a data file plus a
 * ".meta" sidecar that holds its version and extension, and then query, list, move and delete them
 * through paths relative to the persistent folder. Cache learns that folder from
 * Application::CacheRuntimeValues, which the cache fixture sets before a test and resets after it.
 */
#include "framework/modules/assets/Cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/FileUtility.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/assets/AssetFileDownloadRequest.h"
#include "framework/modules/assets/AssetsRequestStatusCode.h"
#include "framework/modules/assets/AssetsUtility.h"
#include "framework/modules/assets/TextureLoadArgs.h"
#include "framework/modules/foundation/Application.h"

namespace {

namespace fs = std::filesystem;
using Lumora::Assets::AssetsUtility;
using Lumora::Assets::Cache;

TEST(AssetsUtilityTest, AddressesAndTemporaryNames) {
    const std::pair<std::pair<const char*, const char*>, const char*> uris[] = {
        {{"https://cdn.example/", "/img/a.png"}, "https://cdn.example/img/a.png"},
        {{"https://cdn.example///", "a.png"}, "https://cdn.example/a.png"},
        {{"https://cdn.example", "//a/b"}, "https://cdn.example/a/b"},
    };
    for (const auto& [in, out] : uris) EXPECT_EQ(AssetsUtility::CombineUri(in.first, in.second), out);
    // The inner catch checks the message and rethrows, so the macro can still check the type. A
    // call that throws nothing fails at the macro.
    EXPECT_THROW(
        {
            try {
                AssetsUtility::CombineUri("", "a.png");
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Server url cannot be empty.");
                throw;
            }
        },
        std::invalid_argument);

    // The name is the last segment without query and fragment, less its last dot and what follows,
    // less characters that are not allowed. "..%2F..%2Fetc" loses its percent signs, giving
    // "..2F..2Fetc", and then ".2Fetc". A leading dot starts no extension, so ".hidden" stays
    // whole, and an empty segment becomes "file".
    const std::pair<const char*, const char*> names[] = {
        {"https://h/x/img.png?v=2#top", "img"},
        {"https://h/x/a.b.c.png", "a.b.c"},
        {"https://h/x/..%2F..%2Fetc", "..2F."},  // "%" goes; the "_<hash>" after it keeps any name a file
        {"https://h/x/", "file"},
        {"https://h/x/\xC3\xA9t\xC3\xA9.png", "t"},
        {"https://h/x/.hidden", ".hidden"},
    };
    for (const auto& [url, name] : names) EXPECT_EQ(AssetsUtility::TemporaryFileName(url), name) << url;
    // Long names are cut: 100 letters leave 64.
    EXPECT_EQ(AssetsUtility::TemporaryFileName("https://h/" + std::string(100, 'a') + ".png"), std::string(64, 'a'));

    // Deterministic FNV-1a, printed as an absolute value; the smallest value stays negative.
    EXPECT_EQ(AssetsUtility::HashUrl(""), static_cast<std::int32_t>(2166136261u));
    EXPECT_EQ(AssetsUtility::HashUrl("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_EQ(AssetsUtility::HashText(-5), "5");
    // This value has no positive counterpart in 32 bits.
    EXPECT_EQ(AssetsUtility::HashText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    // 0x1bf3d6d4 is 0xe40c292c negated in 32 bits, so the path is "Temp/a_468965076".
    EXPECT_EQ(AssetsUtility::GetTemporaryCacheBasePathForUrl("a"), "Temp/a_" + std::to_string(0x1bf3d6d4));
}

TEST(AssetsUtilityTest, OnlyPathsInsideTheirFolderAndSafeAddressesPass) {
    // Segments are judged whole. "c..d" passes because its dots sit inside a name, while "a/../b"
    // fails although it would end up inside the folder.
    const std::pair<const char*, bool> paths[] = {
        {"logo", true},         {"img/logo.png", true}, {"a.b/c..d", true}, {"../../outside", false},
        {"a/../b", false},      {"a/./b", false},       {"/etc/x", false},  {"a\\b", false},
        {"..", false},          {"a/..", false},
    };
    for (const auto& [path, safe] : paths) EXPECT_EQ(AssetsUtility::IsSafeRelativePath(path, false), safe) << path;
    // The second argument decides whether an empty path is accepted.
    EXPECT_FALSE(AssetsUtility::IsSafeRelativePath("", false));
    EXPECT_TRUE(AssetsUtility::IsSafeRelativePath("", true));

    const std::pair<const char*, bool> addresses[] = {
        {"https://cdn.example/a.png", true}, {"HTTPS://cdn.example/a.png", true}, {"http://127.0.0.1:8080/a", true},
        {"http://localhost/a", true},        {"http://[::1]:9/a", true},          {"http://example.com/a.png", false},
        {"http://127.0.0.1.evil.example/a", false}, {"http://user@127.0.0.1/a", true}, {"ftp://x/y.png", false},
        {"file:///etc/passwd", false},       {"https:///a", false},                {"no address", false},
    };
    for (const auto& [url, allowed] : addresses) EXPECT_EQ(AssetsUtility::IsAllowedAddress(url), allowed) << url;
}

TEST(AssetsStatusCodeTest, FileDownloaderCodesMapToAssetCodes) {
    // Not every code maps to itself: 2 becomes 1, 102 becomes 100, and unknown ones such as 7 and
    // -1 become 1.
    const std::pair<int, int> codes[] = {{0, 0},     {1, 1},     {2, 1},     {100, 100}, {101, 101}, {102, 100},
                                         {400, 400}, {401, 401}, {500, 500}, {7, 1},     {-1, 1}};
    for (auto [from, to] : codes)
        EXPECT_EQ(Lumora::Assets::AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(from), to) << from;
    // The match is exact. Upper case or a trailing parameter gives an empty extension, which
    // callers must be ready for.
    const std::pair<const char*, const char*> types[] = {
        {"image/png", ".png"}, {"image/jpeg", ".jpg"}, {"image/jpg", ".jpg"},    {"image/gif", ".gif"},
        {"video/mp4", ".mp4"}, {"text/html", ".html"}, {"IMAGE/PNG", ""},         {"image/png; charset=x", ""},
        {"", ""},
    };
    for (const auto& [type, extension] : types)
        EXPECT_EQ(Lumora::Assets::AssetFileDownloadRequest::ExtensionForContentType(type), extension) << type;
    const Lumora::Assets::TextureLoadArgs defaults;
    EXPECT_EQ(defaults.Format(), 72);
    EXPECT_EQ(defaults.MipCount(), -1);
    EXPECT_FALSE(defaults.Linear());
}

// The cache on a test world's persistent folder.
class AssetsCacheTest : public ::testing::Test {
protected:
    // The paths are set before the first Cache call, and TearDown replaces them with empty ones
    // while the world still exists.
    void SetUp() override { Lumora::Host::Application::CacheRuntimeValues(world.paths()); }
    void TearDown() override { Lumora::Host::Application::CacheRuntimeValues(Engine::ApplicationPaths{}); }
    void Write(const std::string& relative, std::string_view text) const {
        ASSERT_TRUE(Engine::FileUtility::WriteText(world.paths().PersistentDataPath() / relative, text).Ok());
    }
    bool Exists(const std::string& relative) const { return fs::exists(world.paths().PersistentDataPath() / relative); }
    // The base is the path without the extension given: "AssetBundles/logo" with ".png" describes
    // logo.png. With an empty extension the base is the data file's full name, as for "keep.bin"
    // below.
    void Sidecar(const std::string& base, std::uint32_t version, const std::string& extension) const {
        Write(base + ".meta", R"({"fileVersion":)" + std::to_string(version) +
                                  R"(,"mimeType":"image/png","fileExtension":")" + extension + R"("})");
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
};

TEST_F(AssetsCacheTest, AnEntryNeedsItsSidecarAndTheFileItNames) {
    Write("AssetBundles/lonely.png", "x");
    EXPECT_FALSE(Cache::ContainsFile("AssetBundles/lonely.png"));
    EXPECT_FALSE(Cache::IsCachedVersionUpToDate("AssetBundles/lonely.png", 1));

    Write("AssetBundles/logo.png", "x");
    Sidecar("AssetBundles/logo", 3, ".png");
    // Both spellings reach the same entry, with or without the extension its sidecar names.
    // Against the cached version 3, a required 2 passes with a log line, 3 passes and 4 fails.
    for (const char* path : {"AssetBundles/logo", "AssetBundles/logo.png"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Cache::ContainsFile(path));
        // Cleared on each pass, so the message from the first path cannot satisfy the check for
        // the second.
        log.Clear();
        EXPECT_TRUE(Cache::IsCachedVersionUpToDate(path, 2));
        EXPECT_TRUE(log.Contains("version is higher than required"));
        EXPECT_TRUE(Cache::IsCachedVersionUpToDate(path, 3));
        EXPECT_FALSE(Cache::IsCachedVersionUpToDate(path, 4));
    }
    EXPECT_FALSE(Cache::ContainsFile("AssetBundles/logo.jpg")) << "another extension is another file";

    Write("AssetBundles/bad", "x");
    Write("AssetBundles/bad.meta", "{not json");
    log.Clear();
    // An unreadable sidecar counts as out of date and costs one warning, not an exception.
    EXPECT_FALSE(Cache::IsCachedVersionUpToDate("AssetBundles/bad", 1));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "AssetBundles/bad.meta"), 1u);

    // The data file must exist before its sidecar is written. For "lonely.png" it does, so the
    // next call turns that file into an entry.
    EXPECT_THROW(Cache::CreateFileMeta("AssetBundles/none", 1, "image/png", ".png"), Lumora::Assets::InvalidOperationException);
    Cache::CreateFileMeta("AssetBundles/lonely.png", 5, "image/png", "");
    EXPECT_TRUE(Cache::IsCachedVersionUpToDate("AssetBundles/lonely.png", 5));
}

TEST_F(AssetsCacheTest, DeletingAndListingGoThroughTheSidecar) {
    Write("AssetBundles/a/b/logo.png", "x");
    Sidecar("AssetBundles/a/b/logo", 1, ".png");
    Write("AssetBundles/a/keep.bin", "x");
    Sidecar("AssetBundles/a/keep.bin", 1, "");
    Write("AssetBundles/a/empty.meta", "");  // skipped by the listing
    auto files = Cache::GetFilesInDirectory("AssetBundles");
    ASSERT_TRUE(files.has_value());
    // Sorted so that the check does not depend on the order of the listing.
    std::sort(files->begin(), files->end());
    EXPECT_EQ(*files, (std::vector<std::string>{"AssetBundles/a/b/logo.png", "AssetBundles/a/keep.bin"}));
    // A missing folder gives an empty list, not an empty optional.
    EXPECT_EQ(Cache::GetFilesInDirectory("Missing")->size(), 0u);

    // With true, parent folders left empty go as well. The climb stops at "a", which still holds
    // keep.bin.
    Cache::DeleteFile("AssetBundles/a/b/logo.png", true);
    EXPECT_FALSE(Exists("AssetBundles/a/b/logo.meta"));
    EXPECT_FALSE(Exists("AssetBundles/a/b")) << "its empty folder went";
    EXPECT_TRUE(Exists("AssetBundles/a/keep.bin"));

    // The stray sidecar would keep "a" from becoming empty, and the next delete could not clear
    // the folders up to the top.
    fs::remove(world.paths().PersistentDataPath() / "AssetBundles/a/empty.meta");
    Cache::DeleteFile("AssetBundles/a/keep.bin", true);
    EXPECT_FALSE(Exists("AssetBundles")) << "empty folders up to and including the top one";

    Write("Temp/x_1.png", "x");
    Sidecar("Temp/x_1", 1, ".png");
    // The move takes paths without an extension; the sidecar supplies ".png", and both files
    // change name together.
    EXPECT_TRUE(Cache::MoveFile("Temp/x_1", "Temp/y_2"));
    EXPECT_TRUE(Exists("Temp/y_2.png"));
    EXPECT_TRUE(Exists("Temp/y_2.meta"));
    EXPECT_FALSE(Exists("Temp/x_1.meta"));
    EXPECT_FALSE(Cache::MoveFile("Temp/x_1", "Temp/z_3")) << "nothing to move";
}

}  // namespace
