/*
 * Checks that the JSON reader and writer agree on bytes that are not valid UTF-8, and leave valid
 * text alone. Trees or texts with chosen bytes in keys, values and bare words go through
 * JsonParser, and the result is compared with exact text and often read a second time. The rule
 * behind most tests is that each bad byte becomes one U+FFFD, so a tree that has been read once no
 * longer changes when written and read again. Fixed cases cover the known kinds of bad sequence,
 * and a seeded generator mixes them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/json_serializer/JsonParser.h"

namespace {

using Lumora::PropertyTree;
using Lumora::Serialization::Json::JsonParser;

const std::string kReplacement = "\xEF\xBF\xBD";

std::string Repeat(const std::string& part, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += part;
    return out;
}

// A tree holding the bytes in a value and in a key.
std::string Written(const std::string& bytes) {
    PropertyTree tree;
    // The brackets show exactly where the bytes begin and end. A truncated sequence is followed by
    // ">", which must survive and not be taken as its missing byte.
    tree.AddProperty("value", "<" + bytes + ">");
    tree.AddProperty("<" + bytes + ">", "key");
    return JsonParser::GetJsonFromPropertyTree(tree);
}

TEST(JsonUtf8, EachInvalidByteIsWrittenAsAReplacementAndReadsBackAsWritten) {
    struct Case {
        const char* name;
        std::string bytes;
        // The number of replacements expected, one per byte and not one per sequence: the
        // truncated "\xE2\x82" gives two.
        std::size_t invalidBytes;
    };
    const Case cases[] = {
        {"overlong NUL", "\xC0\x80", 2},
        {"overlong DEL", "\xC1\xBF", 2},
        {"overlong newline in three bytes", "\xE0\x80\x8A", 3},
        {"overlong in four bytes", "\xF0\x80\x80\xAF", 4},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", 5},
        {"six-byte lead", "\xFC\x84\x80\x80\x80\x80", 6},
        {"lone high surrogate", "\xED\xA0\x80", 3},
        {"lone low surrogate", "\xED\xBF\xBF", 3},
        {"surrogate pair as bytes", "\xED\xA0\xBD\xED\xB8\x80", 6},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 4},
        {"lead above F4", "\xF5\x80\x80\x80", 4},
        {"truncated three-byte", "\xE2\x82", 2},
        {"truncated four-byte", "\xF0\x9F\x98", 3},
        {"lone continuation", "\x80", 1},
        {"FE and FF", "\xFE\xFF", 2},
    };
    for (const Case& c : cases) {
        const std::string written = Written(c.bytes);
        // The doubled backslash makes this the six-character escape as it stands in the text, not
        // the character.
        const std::string escaped = "<" + Repeat("\\ufffd", c.invalidBytes) + ">";
        EXPECT_EQ(written, "{\"value\":\"" + escaped + "\",\"" + escaped + "\":\"key\"}") << c.name;
        auto back = JsonParser::ParseJsonToPropertyTree(written);
        const std::string replaced = "<" + Repeat(kReplacement, c.invalidBytes) + ">";
        ASSERT_NE(back->GetProperty("value"), nullptr) << c.name;
        EXPECT_EQ(back->GetProperty("value")->Value(), replaced) << c.name;
        EXPECT_TRUE(back->ContainsPropertyKey(replaced)) << c.name;
        // The tree now holds valid U+FFFD characters, and these must be written as the same
        // escapes again. Writing them as raw bytes would make the second text differ from the
        // first.
        EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*back), written) << c.name;
    }
    // A bad byte inside valid text spoils only itself.
    EXPECT_EQ(Written("\xC3\xA9\xE2\x82x\xC3\xA9"),
              "{\"value\":\"<\xC3\xA9\\ufffd\\ufffdx\xC3\xA9>\",\"<\xC3\xA9\\ufffd\\ufffdx\xC3\xA9>\":\"key\"}");
}

std::string Utf8Written(const PropertyTree& tree) { return JsonParser::GetJsonFromPropertyTree(tree); }

// The reader replaces what the writer would replace, so the tree it gives
// already holds what will be written: keys that differ only in bad bytes meet
// under the object's repeated-key rule at once, not after a round trip.
TEST(JsonUtf8, InvalidBytesAreReplacedWhenReadInKeysValuesAndBareWords) {
    Engine::Testing::LogCapture log;
    // Two different stray bytes, each replaced by U+FFFD, so both members end up under one key.
    auto tree = JsonParser::ParseJsonToPropertyTree("{\"\x80\":1,\"\x81\":2}");
    ASSERT_EQ(tree->Count(), 1u);
    EXPECT_EQ(tree->GetProperty(kReplacement)->Value(), "2") << "the later value wins, as for any repeated key";
    EXPECT_EQ(Utf8Written(*tree), "{\"\\ufffd\":2}");
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "not UTF-8"), 1u) << "once per text";

    struct Case {
        std::string text;
        std::string key;
        std::string value;
    };
    // The expected values count bytes as well: the surrogate bytes ED A0 80 give three
    // replacements. The last case is an array, whose first element is found under the key "0".
    const Case cases[] = {
        {"{\"a\":\"x\xC0\x80y\"}", "a", "x" + kReplacement + kReplacement + "y"},
        {"{\"a\":\"\\n\xFF\\t\"}", "a", "\n" + kReplacement + "\t"},
        {"{\"a\xED\xA0\x80\":\"\xC3\xA9\"}", "a" + kReplacement + kReplacement + kReplacement, "\xC3\xA9"},
        {"{\"a\":tr\xF5ue}", "a", "tr" + kReplacement + "ue"},
        {"[\"\xE2\x82\"]", "0", kReplacement + kReplacement},
    };
    for (const Case& c : cases) {
        log.Clear();
        auto parsed = JsonParser::ParseJsonToPropertyTree(c.text);
        ASSERT_NE(parsed->GetProperty(c.key), nullptr) << c.text;
        EXPECT_EQ(parsed->GetProperty(c.key)->Value(), c.value) << c.text;
        // The text read here is already clean UTF-8 with escapes, so it adds no warning, and the
        // count below stays at the one from the first read.
        auto back = JsonParser::ParseJsonToPropertyTree(Utf8Written(*parsed));
        EXPECT_EQ(Utf8Written(*back), Utf8Written(*parsed)) << c.text;
        EXPECT_EQ(back->GetProperty(c.key)->Value(), c.value) << c.text;
        EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "not UTF-8"), 1u) << c.text;
    }
}

// Two trees are the same when they hold the same keys, kinds and values in
// the same order.
void ExpectSameTree(const PropertyTree& a, const PropertyTree& b, const std::string& context) {
    // Stops this call when the counts differ, because the loop below indexes both lists up to the
    // length of the left one.
    ASSERT_EQ(a.Count(), b.Count()) << context;
    ASSERT_EQ(a.HasSequentialLayout(), b.HasSequentialLayout()) << context;
    // A view's key lasts for the visit only (a sequence's keys are made on the way): kept as copies.
    std::vector<PropertyTree::EntryView> left, right;
    // Filled in the same order as the views, so index i means the same entry in both. The
    // comparison uses these copies and never the key inside a stored view.
    std::vector<std::string> leftKeys, rightKeys;
    a.ForEachEntry([&](const PropertyTree::EntryView& e) {
        left.push_back(e);
        leftKeys.emplace_back(e.key);
    });
    b.ForEachEntry([&](const PropertyTree::EntryView& e) {
        right.push_back(e);
        rightKeys.emplace_back(e.key);
    });
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(leftKeys[i], rightKeys[i]) << context;
        ASSERT_EQ(left[i].tree != nullptr, right[i].tree != nullptr) << context;
        if (left[i].tree != nullptr) {
            ExpectSameTree(*left[i].tree, *right[i].tree, context);
            // Text and kind are compared for leaves alone; for a nested level the recursive call
            // has already compared the contents.
            continue;
        }
        EXPECT_EQ(left[i].text, right[i].text) << context;
        EXPECT_EQ(left[i].kind, right[i].kind) << context;
    }
}

// Texts from a small generator of valid, bad and borderline bytes in keys,
// values and bare words: whatever the reader accepts, its tree written and
// read again is the same tree.
TEST(JsonUtf8, WhatIsWrittenReadsBackAsTheSameTree) {
    Engine::Testing::LogCapture log;
    const std::string pieces[] = {"a", "b", "\x80", "\x81", "\xC3\xA9", "\xC0\x80", "\xE2\x82", "\xE2\x82\xAC", "\xED\xA0\x80",
                                  "\xF0\x9F\x98\x80", "\xF4\x90\x80\x80", "\xFF", "\\u00e9", "\\ud800", "\\n", "\xEF\xBF\xBD"};
    // The fixed seed gives the same numbers on each run, so a failure can be repeated. The
    // generated text is also passed along as the failure message.
    std::mt19937 random(20261227);
    auto text = [&] {
        std::string out;
        // From zero to three pieces, so empty and repeated keys turn up often, and neighbouring
        // pieces can form sequences that neither holds alone.
        const int length = static_cast<int>(random() % 4);
        for (int i = 0; i < length; ++i) out += pieces[random() % std::size(pieces)];
        return out;
    };
    for (int round = 0; round < 400; ++round) {
        std::string json = "{";
        const int members = 1 + static_cast<int>(random() % 4);
        for (int m = 0; m < members; ++m) {
            if (m > 0) json += ",";
            json += "\"" + text() + "\":";
            switch (random() % 3) {
                case 0: json += "\"" + text() + "\""; break;
                case 1: json += "[\"" + text() + "\",{\"" + text() + "\":1}]"; break;
                // The leading x keeps the word from being empty when text() returns nothing.
                default: json += "x" + text(); break;  // a bare word, logged but kept
            }
        }
        json += "}";
        std::shared_ptr<PropertyTree> tree;
        try {
            // Just this first read may throw. The second one, further down, stands outside the try
            // block, so text the writer produced must be accepted or the test fails.
            tree = JsonParser::ParseJsonToPropertyTree(json);
        } catch (const std::exception&) {
            continue;  // a key met as both a value and an object
        }
        const std::string written = Utf8Written(*tree);
        auto back = JsonParser::ParseJsonToPropertyTree(written);
        ExpectSameTree(*tree, *back, json);
        EXPECT_EQ(Utf8Written(*back), written) << json;
    }
}

TEST(JsonUtf8, ValidUtf8OfEveryLengthIsUnchanged) {
    // Mostly the edges of the valid ranges: DF BF is U+07FF, the last two-byte character, and E0
    // A0 80 is U+0800, the first with three. ED 9F BF and EE 80 80 lie on either side of the
    // surrogates, and F4 8F BF BF is U+10FFFF, the highest code point.
    for (const char* valid : {"A", "\xC3\xA9", "\xDF\xBF", "\xE0\xA0\x80", "\xE2\x82\xAC", "\xED\x9F\xBF", "\xEE\x80\x80",
                              "\xF0\x90\x80\x80", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"}) {
        const std::string text = std::string("<") + valid + ">";
        EXPECT_EQ(Written(valid), "{\"value\":\"" + text + "\",\"" + text + "\":\"key\"}") << valid;
    }
}

TEST(JsonUtf8, AByteOrderMarkAtTheStartIsSkipped) {
    const std::string bom = "\xEF\xBB\xBF";
    // Includes an empty text and one that starts with spaces, so the mark may be followed by
    // nothing or by whitespace.
    for (const char* text : {R"({"a":1,"b":["x"]})", "[1,2]", "", "  \n{}"}) {
        auto plain = JsonParser::GetJsonFromPropertyTree(*JsonParser::ParseJsonToPropertyTree(text));
        EXPECT_EQ(JsonParser::GetJsonFromPropertyTree(*JsonParser::ParseJsonToPropertyTree(bom + text)), plain) << text;
    }
    // Elsewhere it is ordinary text.
    auto tree = JsonParser::ParseJsonToPropertyTree("{\"a\":\"" + bom + "\"}");
    EXPECT_EQ(tree->GetProperty("a")->Value(), bom);
    // One mark is skipped. A second one is ordinary text standing outside a string, where the
    // reader throws.
    EXPECT_THROW(JsonParser::ParseJsonToPropertyTree(bom + bom + "{}"), std::exception);
}

}  // namespace
