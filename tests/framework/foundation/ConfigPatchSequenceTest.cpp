// Whatever sequence of patches arrives, the live configuration is the packaged
// one plus the latest patch (less what it may not change), before and after a
// restart, and the nodes held meanwhile read as a fresh read of it would.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/LogCapture.h"
#include "framework/modules/json_serializer/Json.h"
#include "framework/modules/json_serializer/JsonProperty.h"
#include "tests/framework/foundation/ConfigToolsFixture.h"

namespace {

namespace fs = std::filesystem;
using ConfigToolsTesting::ANode;
using ConfigToolsTesting::BNode;
using Lumora::Config::Config;
using Lumora::Config::ConfigTools;
using ConfigPatchSequenceTest = ConfigToolsTesting::ConfigToolsFixture;
using Lumora::PropertyTree;

// Each top-level key serves certain patch operations: "a" and "b" back the typed nodes, "c" is
// removed or reshaped, "e" holds a list, and the servicesFacade flag is one a patch may not
// change. There is no "d" and no "z" in "a", so patches can add them.
constexpr const char* kSequencePackaged =
    R"({"a":{"x":0,"y":0},"b":{"k":0},"c":{"v":0},"e":{"l":[1,2,3]},)"
    R"("servicesFacade":{"initializeCoreAutomatically":true}})";

// A small generator of its own, so a seed gives the same patches everywhere.
class SequencePatchGenerator {
public:
    // The added 1 gives seed 0 a state of 1. A state of zero would stay zero through all the
    // shifts in Next, and every draw would then be 0.
    explicit SequencePatchGenerator(std::uint64_t seed) : state_(seed * 2654435761u + 1) {}

    // Returns a value from 0 to bound - 1. The bound has to be positive, since it is used as a
    // divisor.
    int Next(int bound) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<int>(state_ % static_cast<std::uint64_t>(bound));
    }

    // The patch as sent, and what of it may apply.
    std::pair<std::string, std::string> Patch() {
        // The two objects differ only by the refused operations. A patch made of nothing else
        // still has content in `sent`, while `applies` stays {} and the expected tree is then the
        // packaged one.
        nlohmann::ordered_json sent = nlohmann::ordered_json::object();
        nlohmann::ordered_json applies = nlohmann::ordered_json::object();
        auto both = [&](auto&& change) {
            change(sent);
            change(applies);
        };
        const int operations = 1 + Next(4);
        for (int i = 0; i < operations; ++i) {
            // Both values are drawn for every operation, used or not, so each operation takes
            // three draws. Adding or dropping a draw changes all later patches of a seed.
            const int n = Next(9);
            const auto length = static_cast<std::size_t>(Next(5));
            switch (Next(12)) {
                case 0: both([&](auto& p) { p["a"]["x"] = n; }); break;                 // set
                case 1: both([&](auto& p) { p["a"]["y"] = n; }); break;
                case 2: both([&](auto& p) { p["a"]["z"] = n; }); break;                 // add to a node
                case 3: both([&](auto& p) { p["d"]["w"] = n; }); break;                 // add a node
                case 4: both([&](auto& p) { p["b"]["k"] = n; }); break;
                case 5: both([&](auto& p) { p["c"]["v"] = nullptr; }); break;           // remove
                case 6: both([&](auto& p) { p["c"]["v"] = {{"deep", n}}; }); break;     // a leaf made nested
                // A later operation can still write below this null: followed by case 9 with n =
                // 4, the patch ends up as {"c":{"u":"4"}}.
                case 7: both([&](auto& p) { p["c"] = nullptr; }); break;                // a node made a leaf
                // A length of 0 gives an empty list; length 2 with n = 7 gives [7,7].
                case 8: both([&](auto& p) { p["e"]["l"] = std::vector<int>(length, n); }); break;
                case 9: both([&](auto& p) { p["c"]["u"] = std::to_string(n); }); break;  // text, not a number
                case 10: sent["a/x"] = n; break;                                          // refused
                default: sent["servicesFacade"]["initializeCoreAutomatically"] = false; break;  // refused
            }
        }
        return {sent.dump(), applies.dump()};
    }

private:
    std::uint64_t state_;
};

// The tree as text, independent of the order of object members.
std::string CanonicalTreeText(const PropertyTree& tree) {
    std::vector<std::string> members;
    for (const auto& entry : tree.Entries()) {
        std::string value;
        if (entry.tree) {
            value = CanonicalTreeText(*entry.tree);
        } else {
            const auto* json = dynamic_cast<const Lumora::Serialization::Json::JsonProperty*>(entry.property.get());
            // Text is quoted and numbers are not, so a 5 that turned into "5" shows up as a
            // difference. A property of another kind counts as text.
            value = json != nullptr && !json->EnquoteValue() ? entry.property->Value() : "\"" + entry.property->Value() + "\"";
        }
        members.push_back(tree.HasSequentialLayout() ? value : entry.key + ":" + value);
    }
    // Only object members are sorted, because the order of list elements is part of their value.
    // {"b":{"k":0},"a":{"x":1}} becomes {a:{x:1},b:{k:0}}.
    if (!tree.HasSequentialLayout()) std::sort(members.begin(), members.end());
    std::string out = tree.HasSequentialLayout() ? "[" : "{";
    for (std::size_t i = 0; i < members.size(); ++i) out += (i > 0 ? "," : "") + members[i];
    return out + (tree.HasSequentialLayout() ? "]" : "}");
}

TEST_F(ConfigPatchSequenceTest, TheLiveTreeIsAlwaysThePackagedOnePlusTheLatestPatch) {
    Package(kSequencePackaged);
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Clears what the previous seed stored, so that the launch below starts from the packaged
        // configuration alone.
        fs::remove_all(root / "persistent");
        SequencePatchGenerator generator(seed);
        Engine::Testing::LogCapture quiet;
        auto config = Launch();
        // These two nodes are held across the patches and not fetched again, which is how the test
        // sees that a patch updates nodes already handed out.
        auto a = config->GetConfigNode<ANode>("a");
        auto b = config->GetConfigNode<BNode>("b");
        for (int step = 0; step < 10; ++step) {
            const auto [sent, applies] = generator.Patch();
            SCOPED_TRACE("step " + std::to_string(step) + ": " + sent);
            // Has to succeed even when every part of the patch is refused.
            ASSERT_TRUE(tools->ApplyPatch(*config, sent, true));

            // Built from the packaged text at each step, not from the previous result, because a
            // new patch replaces the last one. If step 1 sets a.x to 5 and step 2 only sets b.k,
            // a.x is back at 0 after step 2.
            Config expected(std::move(*Lumora::Serialization::Json::Json::GetPropertyTreeFromJson(kSequencePackaged)), types);
            expected.Update(*Lumora::Serialization::Json::Json::GetPropertyTreeFromJson(applies));
            ASSERT_EQ(CanonicalTreeText(*config), CanonicalTreeText(expected));
            const auto freshA = expected.GetConfigNode<ANode>("a");
            EXPECT_EQ(std::vector<int>({a->x, a->y, a->z}), std::vector<int>({freshA->x, freshA->y, freshA->z}));
            EXPECT_EQ(b->k, expected.GetConfigNode<BNode>("b")->k);

            // About one step in three restarts. The draw comes from the same generator as the
            // patches, so the restarts also repeat for a given seed.
            if (generator.Next(3) == 0) {
                config = Launch();
                ASSERT_EQ(CanonicalTreeText(*config), CanonicalTreeText(expected)) << "after a restart";
                // The old nodes belong to the configuration before the restart, so they are
                // fetched again from the new one for the steps that follow.
                a = config->GetConfigNode<ANode>("a");
                b = config->GetConfigNode<BNode>("b");
            }
        }
    }
}

}  // namespace
