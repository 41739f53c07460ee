/*
 * Checks the module list that CoreModuleInfo reads from a packaged JSON array of ids, versions and
 * display names. The fixture tests write their own resource text with Package and then ask through
 * static accessors, which read from the Resources object handed to UseResources. That pointer is
 * shared by the whole process, so the fixture sets it before a test and clears it afterwards, and
 * Package has to run before the first query. The last two tests hold the repository's own list
 * against the module folders and check a lookup across two parallel sheet lists.
 */
#include "framework/modules/foundation/CoreModuleInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "SourceDir.h"
#include "engine/storage/Resources.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "framework/modules/foundation/GoogleSheetsCache.h"

namespace {

namespace fs = std::filesystem;
using Lumora::ModuleInfo::CoreModuleInfo;
using Lumora::ModuleInfo::Data::CoreModuleData;

// Packaged resources in a folder of their own; the resource text is the test's.
class CoreModuleInfoTest : public ::testing::Test {
protected:
    void SetUp() override { CoreModuleInfo::UseResources(&resources); }
    void TearDown() override {
        // The pointer refers to a fixture member, so it has to be cleared before the fixture is
        // destroyed.
        CoreModuleInfo::UseResources(nullptr);
        fs::remove_all(root);
    }
    void Package(const std::string& text) {
        // An ofstream creates a file but no folders, so the Core folder has to exist first.
        fs::create_directories(root / "Core");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test reads it.
        std::ofstream(root / "Core/CoreModuleVersions.json", std::ios::binary) << text;
    }
    // The parts are joined without escaping, so an argument must not hold a quote or a backslash.
    // Record("core", "2.0", "Core") gives {"id":"core","version":"2.0","displayName":"Core"}.
    static std::string Record(const char* id, const char* version, const char* name) {
        return std::string(R"({"id":")") + id + R"(","version":")" + version + R"(","displayName":")" + name + "\"}";
    }

    fs::path root = Engine::Testing::MakeTemporaryFolder("module-info");
    // Members are built in the order of declaration, so root must stay above resources, which is
    // built from it.
    Engine::Resources resources{root};
};

TEST_F(CoreModuleInfoTest, RecordsAreReadInOrderWithVersionsAndStreams) {
    Package("[" + Record("ads", "1.4.2/beta", "Ads") + "," + Record("core", "2.0", "Core") + "," +
            Record("tools", "3.1.0.7/nightly/extra", "Tools") + "]");
    const auto& modules = CoreModuleInfo::Modules();
    ASSERT_EQ(modules.size(), 3u);
    std::vector<std::string> order;
    for (const auto& [id, record] : modules) order.push_back(id);
    EXPECT_EQ(order, (std::vector<std::string>{"ads", "core", "tools"}));

    const CoreModuleData& ads = modules.at("ads");
    // The text before the slash is the version; a part that is not given is -1, here the fourth.
    EXPECT_EQ(ads.Version(), (Lumora::Utility::VersionNumber{1, 4, 2, -1}));
    EXPECT_EQ(ads.Stream(), "beta");
    // Only the given parts are printed, so "2.0" comes back without two -1 parts.
    EXPECT_EQ(modules.at("core").Version().ToString(), "2.0");
    EXPECT_EQ(modules.at("core").Stream(), std::nullopt);
    EXPECT_EQ(modules.at("tools").Stream(), "nightly");
    EXPECT_EQ(modules.at("tools").Version().Revision, 7);

    EXPECT_EQ(CoreModuleInfo::Versions().at("ads"), "1.4.2/beta");
    EXPECT_TRUE(CoreModuleInfo::HasKey("tools"));
    EXPECT_FALSE(CoreModuleInfo::HasKey("Tools"));
}

TEST_F(CoreModuleInfoTest, ARepeatedIdStopsTheReadingAndKeepsTheEarlierRecords) {
    Package("[" + Record("a", "1.0", "A") + "," + Record("b", "1.0", "B") + "," + Record("a", "9.9", "A again") + "," +
            Record("c", "1.0", "C") + "]");
    Engine::Testing::LogCapture log;
    const auto& modules = CoreModuleInfo::Modules();
    // The third record repeats "a" and ends the reading: "a" and "b" stay, "a" keeps version 1.0
    // rather than 9.9, and "c" is never reached.
    EXPECT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules.at("a").version, "1.0");
    EXPECT_FALSE(CoreModuleInfo::HasKey("c"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

TEST_F(CoreModuleInfoTest, AMissingResourceIsReportedOnceAndAnEmptyOneNotAtAll) {
    {
        Engine::Testing::LogCapture log;
        EXPECT_TRUE(CoreModuleInfo::Modules().empty());
        EXPECT_TRUE(CoreModuleInfo::Versions().empty());
        EXPECT_FALSE(CoreModuleInfo::HasKey("foundation"));
        // Three queries give one error, because the failed read is remembered and not tried again.
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
        EXPECT_TRUE(log.Contains("[CoreModuleInfo] Could not load resource Core/CoreModuleVersions"));
    }
    Package("");
    CoreModuleInfo::UseResources(&resources);  // a new set-up reads again
    Engine::Testing::LogCapture log;
    EXPECT_TRUE(CoreModuleInfo::Modules().empty());
    EXPECT_TRUE(CoreModuleInfo::Versions().empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
}

TEST_F(CoreModuleInfoTest, VersionTextsThatAreNotNumbersThrow) {
    // A version needs two to four numbers parted by dots: "1" has too few, "1.2.3.4.5" too many,
    // "1..2" an empty part, and "/beta" nothing before the slash.
    for (const char* text : {"1", "1.x", "1.2.3.4.5", "1..2", "-1.2", "", "/beta"}) {
        SCOPED_TRACE(text);
        // Building a record with a bad text is fine; the text is parsed only when Version is
        // called.
        CoreModuleData record{"m", text, "M"};
        EXPECT_THROW(record.Version(), std::invalid_argument);
    }
    // Spaces around the numbers are ignored.
    EXPECT_EQ((CoreModuleData{"m", " 1 . 2 /x", "M"}).Version().ToString(), "1.2");
}

TEST_F(CoreModuleInfoTest, SortingByDisplayNameIgnoresCaseAndIsStable) {
    // "a" and "A" compare as equal, so they keep the file's order, lower before upper. The bytes
    // C3 84 are the UTF-8 form of an accented capital A, which sorts after "b" and not beside "a".
    Package("[" + Record("b", "1.0", "B") + "," + Record("lower", "1.0", "a") + "," + Record("upper", "1.0", "A") + "," +
            Record("ae", "1.0", "\xC3\x84rger") + "]");
    std::vector<std::string> ids;
    for (const auto& record : CoreModuleInfo::ModulesSorted()) ids.push_back(record.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"lower", "upper", "b", "ae"}));
    EXPECT_EQ(CoreModuleInfo::Modules().begin()->first, "b") << "the map keeps the file's order";
}

TEST(CoreModuleInfoPackagedTest, ThePackagedListHasUniqueIdsAndVersions) {
    Engine::Resources packaged(fs::path(RESTAURANT_SOURCE_DIR) / "data/resources");
    CoreModuleInfo::UseResources(&packaged);
    Engine::Testing::LogCapture log;
    const auto& modules = CoreModuleInfo::Modules();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    std::set<std::string> folders;
    // Collects the module folders; the loop below strikes out each one that has a record, so what
    // is left has none. Erasing an id without a folder does nothing, so such a record passes.
    for (const auto& entry : fs::directory_iterator(fs::path(RESTAURANT_SOURCE_DIR) / "framework/modules"))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    for (const auto& [id, record] : modules) {
        SCOPED_TRACE(id);
        EXPECT_NO_THROW(record.Version());
        EXPECT_FALSE(record.displayName.empty());
        folders.erase(id);
    }
    // The message is evaluated only when the check fails, and then the set has a first element to
    // name.
    EXPECT_TRUE(folders.empty()) << "a module folder without a record: " << *folders.begin();
    // packaged is a local object, so the shared pointer must not outlive this test.
    CoreModuleInfo::UseResources(nullptr);
}

TEST(GoogleSheetsCacheTest, PreferredSheetGuidStandsBesideTheFirstMatchingName) {
    Lumora::Google::Sheets::GoogleSheetsCache cache;
    cache.sheetsNames = {"main", "ads", "ads"};
    // Names and guids belong together by index. "ads" stands at 1 and 2, and the first match gives
    // "g1"; with a single guid, index 1 lies past the end and the result is empty.
    cache.sheetsGuids = {"g0", "g1", "g2"};
    cache.preferredSheet = "ads";
    EXPECT_EQ(cache.PreferredSheetGuid(), "g1");
    cache.sheetsGuids = {"g0"};
    EXPECT_EQ(cache.PreferredSheetGuid(), "") << "the guid list is too short";
    cache.preferredSheet = "none";
    EXPECT_EQ(cache.PreferredSheetGuid(), "");
}

}  // namespace
