/*
 * Checks how a named section of scene data text is read into a record. FromText either accepts the
 * whole text or refuses it, then ReadSection fills a record from one top-level key. The two
 * records below nest a part and a list of parts, so a single read covers numbers, strings, objects
 * and arrays. ReadArea runs both steps for the tests that expect success.
 */
#include "game/scene/SceneDataFile.h"

#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Game {
namespace {

struct SceneDataPart {
    std::int32_t count = 0;
    std::string name;
    bool operator==(const SceneDataPart&) const = default;
    ENGINE_FIELDS(SceneDataPart, count, name)
};

struct SceneDataSection {
    float speed = 1.0f;
    SceneDataPart part;
    std::vector<SceneDataPart> parts;
    bool operator==(const SceneDataSection&) const = default;
    ENGINE_FIELDS(SceneDataSection, speed, part, parts)
};

SceneDataSection ReadArea(std::string_view text) {
    SceneDataSection section;
    const auto file = SceneDataFile::FromText(text);
    EXPECT_TRUE(file && file->ReadSection("area", section)) << text;
    return section;
}

// Plain text is read from its section's own text; text with a byte-order mark
// or an escaped key goes through the tree. Both must read the same.
TEST(SceneDataFile, SectionsReadTheSameFromTheIndexAndFromTheTree) {
    // The string in other.speed would fail as a float and the key unknown matches no field, so
    // both must be passed over.
    const std::string plain = R"({"other": {"speed": "not read"},
        "area": {"speed": 0.1, "part": {"count": 3, "name": "caf\u00e9"}, "parts": [{"count": 1}, {"name": "b"}],
                 "unknown": [1, {"deep": [2]}]}})";
    const SceneDataSection expected{0.1f, {3, "caf\xC3\xA9"}, {{1, ""}, {0, "b"}}};
    EXPECT_EQ(ReadArea(plain), expected);
    EXPECT_EQ(ReadArea("\xEF\xBB\xBF" + plain), expected);
    // substr(1) drops the opening brace, which the prefix supplies again in front of its escaped
    // key.
    EXPECT_EQ(ReadArea(R"({"\u0078": 1, )" + plain.substr(1)), expected);
}

TEST(SceneDataFile, ARepeatedKeyKeepsTheLastValueWhole) {
    // As the tree reads it: the second "part" replaces the first, fields and all.
    const SceneDataSection section = ReadArea(R"({"area": {"part": {"count": 3}, "part": {"name": "x"}}})");
    // Merging the two parts would give count 3; replacing the first leaves count at its default of
    // 0.
    EXPECT_EQ(section.part, (SceneDataPart{0, "x"}));
}

TEST(SceneDataFile, ErrorsNameTheFileOrTheSection) {
    Engine::Testing::LogCapture log;
    EXPECT_FALSE(SceneDataFile::FromText(R"({"area": {"speed": 1,}})").has_value());
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Scene data is not valid JSON: [json.exception.parse_error"), 1u);

    const auto file = SceneDataFile::FromText(R"({"area": {"speed": 2, "part": {"count": "three"}}})");
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->HasSection("area"));
    EXPECT_FALSE(file->HasSection("hall"));
    SceneDataSection section;
    EXPECT_FALSE(file->ReadSection("hall", section));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Scene data has no hall section"), 1u);
    EXPECT_FALSE(file->ReadSection("area", section));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error,
                                  "Scene section area does not read: part.count: expected an integer, found string"),
              1u);
    // speed was readable as 2 and stands before the bad count, yet it is still 1 here: a failed
    // read leaves the caller's record as it was.
    EXPECT_EQ(section, SceneDataSection{});
}

}  // namespace
}  // namespace Game
