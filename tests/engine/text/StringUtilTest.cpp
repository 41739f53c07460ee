/*
 * Checks the string helpers for trimming, ASCII case handling, replacing, splitting and joining,
 * including empty input.
 */
#include "engine/text/StringUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Engine::TextFormat;

TEST(StringUtil, TrimAndCase) {
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimStart("  x "), "x ");
    EXPECT_EQ(TrimEnd("  x "), "  x");
    EXPECT_TRUE(IsNullOrWhiteSpace(" \n\t"));
    EXPECT_FALSE(IsNullOrWhiteSpace(" . "));
    EXPECT_EQ(ToUpperInvariant("Abc-1z"), "ABC-1Z");
    EXPECT_EQ(ToLowerInvariant("ÄBC"), "\xC3\x84" "bc");  // only ASCII letters change
    EXPECT_TRUE(EqualsIgnoreCase("GameSave", "gamesave"));
    EXPECT_FALSE(EqualsIgnoreCase("GameSave", "gamesaves"));
    EXPECT_TRUE(StartsWithIgnoreCase("Banner_Ad", "banner"));
    EXPECT_TRUE(EndsWithIgnoreCase("clip.MP4", ".mp4"));
    // The suffix is longer than the text, so lengths must be compared before an offset is computed
    // by subtraction.
    EXPECT_FALSE(EndsWithIgnoreCase("4", ".mp4"));
    EXPECT_TRUE(ContainsIgnoreCase("Rewarded Video", "ED VI"));
}

TEST(StringUtil, ReplaceSplitJoin) {
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");  // left to right, no overlaps
    EXPECT_EQ(Replace("{ID}-{ID}", "{ID}", "7"), "7-7");
    EXPECT_EQ(Replace("abc", "x", "y"), "abc");
    // An empty search text would match at every position without moving forward, so it is refused.
    EXPECT_THROW(Replace("abc", "", "y"), std::invalid_argument);
    // Separators at the ends and side by side keep their empty pieces: four commas give five
    // pieces.
    EXPECT_EQ(Split(",a,,b,", ','), (std::vector<std::string>{"", "a", "", "b", ""}));
    EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Join(", ", {"a", "b", "c"}), "a, b, c");
    EXPECT_EQ(Join(", ", {}), "");
}

}  // namespace
