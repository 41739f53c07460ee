// The stored save's key names and order are the contract with every save on
// a device. data/FullSave.json holds a complete save, every record and every
// field filled, written from the record tables; reading it and writing it
// back must give the same text byte for byte.
#include "engine/json/RecordJson.h"
#include "game/core/save/AllSaveDatas.h"
#include "game/core/save/SaveDataReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include "SourceDir.h"

namespace Game {
namespace {

std::string FullSaveText() {
    std::ifstream in(std::string(RESTAURANT_SOURCE_DIR) + "/tests/game/core/data/FullSave.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FullSaveText, ReadsCleanlyAndWritesBackByteForByte) {
    const std::string text = FullSaveText();
    ASSERT_GT(text.size(), 20000u);
    // As its own starting state: no list is short and no level above its maximum.
    AllSaveDatas starting;
    ASSERT_TRUE(Engine::Json::FromJson(text, starting));
    const SaveReadResult read = SaveDataReader::Read(text, starting);
    EXPECT_FALSE(read.damaged) << read.problems;
    EXPECT_EQ(read.state, starting);
    // A key the records do not know would be dropped, a field the text lacks
    // would be added: either changes the text.
    EXPECT_EQ(Engine::Json::ToJson(read.state), text);
}

}  // namespace
}  // namespace Game
