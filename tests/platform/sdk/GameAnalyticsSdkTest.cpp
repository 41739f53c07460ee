/*
 * Checks when analytics events are recorded and how they are written. Events wait in a limited
 * queue until consent is answered, then they are either recorded or thrown away. A recorded event
 * is kept in memory and appended to a log file as one JSON line, and trouble with the file does
 * not lose the copy in memory.
 */
#include "platform/sdk/GameAnalyticsSdk.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"

namespace Platform {
namespace {

// Returns nothing for a missing file and throws on a line that is not whole JSON, so it also
// checks that each event stayed on its own line.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(GameAnalyticsSdk, EveryEventIsKeptAndAppendedAsOneJsonLine) {
    Engine::Testing::TestWorld world;
    auto& sdk = world.GetSystem<GameAnalyticsSdk>();
    sdk.Initialize();
    sdk.SetConsent(true);
    sdk.NewDesignEvent("game_start");
    // The quote and the line break have to be escaped in the file. A raw line break would split
    // this event over two lines and break the count of 3.
    sdk.NewDesignEvent("quote\"and\nnewline", 3.5);
    // The third level is empty and is left out of the id together with its colon, giving
    // "stage_001:level_002".
    sdk.NewProgressionEvent(GameAnalyticsSdk::ProgressionStatus::Fail, "stage_001", "level_002", {}, 9);
    ASSERT_EQ(sdk.events().size(), 3u);

    const auto lines = Lines(sdk.LogFile());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["category"], "design");
    EXPECT_EQ(lines[0]["event"], "game_start");
    // An event without a value has no such key at all, rather than a zero.
    EXPECT_FALSE(lines[0].contains("value"));
    EXPECT_FALSE(lines[0]["time"].get<std::string>().empty());
    EXPECT_EQ(lines[1]["event"], "quote\"and\nnewline");
    EXPECT_EQ(lines[1]["value"], 3.5);
    EXPECT_EQ(lines[2]["event"], "stage_001:level_002");
    EXPECT_EQ(lines[2]["status"], "Fail");
    EXPECT_EQ(lines[2]["value"], 9);
}

TEST(GameAnalyticsSdk, NothingIsRecordedBeforeTheConsentAnswer) {
    // Stands outside the loop, so the count at the end covers both worlds.
    Engine::Testing::LogCapture log;
    struct Case {
        const char* name;
        bool granted;
        std::size_t recorded;
    };
    for (const Case& c : {Case{"granted", true, GameAnalyticsSdk::MaxWaitingEvents}, Case{"denied", false, 0}}) {
        SCOPED_TRACE(c.name);
        Engine::Testing::TestWorld world;
        auto& sdk = world.GetSystem<GameAnalyticsSdk>();
        sdk.Initialize();
        // Five more than fit are sent, so e0 to e4 are dropped and e5 becomes the oldest one left.
        for (std::size_t i = 0; i < GameAnalyticsSdk::MaxWaitingEvents + 5; ++i) sdk.NewDesignEvent("e" + std::to_string(i));
        EXPECT_TRUE(sdk.events().empty());
        EXPECT_TRUE(Lines(sdk.LogFile()).empty());
        EXPECT_EQ(sdk.waitingEvents(), GameAnalyticsSdk::MaxWaitingEvents) << "the oldest are dropped";
        // A yes moves the waiting events to memory and file in their order. A no empties the queue
        // without recording any.
        sdk.SetConsent(c.granted);
        ASSERT_EQ(sdk.events().size(), c.recorded);
        EXPECT_EQ(Lines(sdk.LogFile()).size(), c.recorded);
        if (c.granted) {
            EXPECT_EQ(sdk.events().front().eventId, "e5");
        }
        sdk.NewDesignEvent("later");
        // After the answer nothing waits any more: "later" is recorded at once if consent was
        // given and dropped if not.
        EXPECT_EQ(sdk.events().size(), c.recorded + (c.granted ? 1 : 0));
        EXPECT_EQ(sdk.waitingEvents(), 0u);
    }
    // Five events are dropped in each world but warned about once, so two worlds give 2.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "the oldest are dropped"), 2u) << "once per world";
}

TEST(GameAnalyticsSdk, AFileThatCannotBeOpenedIsReportedOnceAndEventsStayInMemory) {
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    auto& sdk = world.GetSystem<GameAnalyticsSdk>();
    // A plain file where the analytics folder should be.
    std::filesystem::create_directories(sdk.LogFile().parent_path().parent_path());
    // The folder above has to exist first. This file then takes the folder's name, so the log file
    // inside it cannot be opened.
    std::ofstream(sdk.LogFile().parent_path()) << "in the way";
    sdk.Initialize();
    sdk.SetConsent(true);
    sdk.NewDesignEvent("a");
    sdk.NewDesignEvent("b");
    EXPECT_EQ(sdk.events().size(), 2u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "kept in memory"), 1u);
}

TEST(GameAnalyticsSdk, AWorldWithoutADataFolderWritesNoFile) {
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    // Set before the SDK is fetched from the world, so it starts out without a data folder.
    world.paths().SetPersistentDataPath({});
    const auto stray = std::filesystem::current_path() / "analytics";
    // The working folder may already have such an entry, so the test compares before and after
    // instead of expecting none.
    const bool strayBefore = std::filesystem::exists(stray);
    auto& sdk = world.GetSystem<GameAnalyticsSdk>();
    sdk.Initialize();
    sdk.SetConsent(true);
    sdk.NewDesignEvent("a");
    EXPECT_EQ(sdk.events().size(), 1u);
    EXPECT_EQ(std::filesystem::exists(stray), strayBefore);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "cannot open"), 0u);
}

}  // namespace
}  // namespace Platform
