// Every texture, font and sound the scene data names is packaged under
// data/resources, so no run draws a plain box or plays nothing for want of one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/media/Texture.h"
#include "engine/storage/Resources.h"
#include "engine/testing/TestWorld.h"

namespace {

// Walks the restaurant scene's JSON and tries to load the files it names from a resource folder.
// The fixture's constructor does the walk for each test: Collect notes the keys that hold strings,
// and the names under keys in the asset table. MissingAssets then turns those names into a list of
// failures, so an empty list means success. One test checks the packaged folder and compares the
// noted keys with the table; the other damages a copy to show that the check can fail.
enum class AssetKind { Texture, Font, Sound };

// The scene data's keys whose values name packaged files (the placeholder
// script data/make_placeholder_assets.py reads the same ones).
const std::map<std::string, AssetKind>& AssetKeys() {
    // Built on the first call and shared afterwards. The lookup is exact and case-sensitive, and
    // Collect skips the values of a key that is not listed here.
    static const std::map<std::string, AssetKind> keys = {
        {"sprite", AssetKind::Texture},      {"orderHereSprite", AssetKind::Texture},
        {"foodIcons", AssetKind::Texture},   {"foodOtionsSprite", AssetKind::Texture},
        {"font", AssetKind::Font},           {"cashSound", AssetKind::Sound},
        {"productionSound", AssetKind::Sound}, {"smokeSound", AssetKind::Sound},
        {"sound", AssetKind::Sound},         {"music", AssetKind::Sound},
        {"uiClips", AssetKind::Sound},         {"icon", AssetKind::Texture},
        {"machineIcons", AssetKind::Texture},  {"selectedIcon", AssetKind::Texture},
        {"deselectedIcon", AssetKind::Texture},
        {"texture", AssetKind::Texture},
        {"hoverSound", AssetKind::Sound},      {"newOrderUICharacterIcons", AssetKind::Texture},
        {"newOrderUICharacterIconsSelectedBGs", AssetKind::Texture},
        {"newOrderUICharacterIconsUnselectedBGs", AssetKind::Texture},
        {"orderCharacterBg", AssetKind::Texture},  {"orderVipCharacterBg", AssetKind::Texture},
    };
    return keys;
}

// Keys that look like asset names but name something else.
const std::set<std::string> NotFiles = {"eatingClips"};  // animator clips, timed in the animation data

bool LooksLikeAsset(std::string key) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* end : {"sprite", "icons", "icon", "sound", "clips", "music", "font", "texture"}) {
        const std::string tail(end);
        // An ending match: "orderHereSprite" is lowered to "orderheresprite" and ends in "sprite".
        // The size test comes first, as the subtraction would wrap round for a key shorter than
        // the ending. "orderCharacterBg" matches no ending, so the test would not notice if such a
        // key left the table.
        if (key.size() >= tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0) return true;
    }
    return false;
}

// One mention of a file in the scene, so a file named three times gives three entries. The key is
// kept to look up the asset's kind later.
struct Named {
    std::string key;
    std::string name;
};

// Recurses through the tree. A member of an object brings its own key, while array items inherit
// the array's, so "foodIcons": ["a", "b"] gives two entries under "foodIcons".
void Collect(const nlohmann::json& node, const std::string& key, std::vector<Named>& named, std::set<std::string>& keys) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) Collect(it.value(), it.key(), named, keys);
    } else if (node.is_array()) {
        for (const auto& item : node) Collect(item, key, named, keys);
    } else if (node.is_string()) {
        // Noted before the table is consulted and even for an empty string, so that the test can
        // find asset-like keys the table lacks. Keys with numbers, booleans or null are not noted.
        keys.insert(key);
        if (AssetKeys().count(key) != 0 && !node.get<std::string>().empty()) named.push_back({key, node.get<std::string>()});
    }
}

nlohmann::json ReadScene(const std::filesystem::path& dataPath) {
    std::ifstream file(dataPath / "scenes" / "restaurant.json");
    // If the file did not open, the parser gets no input and throws, which fails the test instead
    // of leaving an empty scene.
    return nlohmann::json::parse(file);
}

// "KEY 'NAME'" for each named file that is missing or, for a texture, unreadable.
std::vector<std::string> MissingAssets(const std::vector<Named>& named, const Engine::Resources& resources) {
    std::vector<std::string> missing;
    for (const Named& asset : named) {
        const auto bytes = resources.LoadBytes(asset.name);
        Engine::Texture texture;
        // The order matters: bytes are dereferenced only after the check that they exist. Fonts
        // and sounds need only be present, while a texture must also decode. The at() finds its
        // key because Collect stores only keys from the table.
        if (!bytes || (AssetKeys().at(asset.key) == AssetKind::Texture && !texture.LoadImage(*bytes)))
            missing.push_back(asset.key + " '" + asset.name + "'");
    }
    return missing;
}

class SceneAssets : public ::testing::Test {
protected:
    // The members declared below are already built when this body runs, so the walk can use the
    // world's paths and fill both containers.
    SceneAssets() { Collect(ReadScene(world.paths().DataPath()), "", named, keys); }

    Engine::Testing::TestWorld world;
    std::vector<Named> named;
    std::set<std::string> keys;
};

TEST_F(SceneAssets, EveryTextureFontAndSoundTheSceneNamesIsPackaged) {
    for (const std::string& key : keys) {
        if (!LooksLikeAsset(key)) continue;
        EXPECT_TRUE(AssetKeys().count(key) != 0 || NotFiles.count(key) != 0)
            << "'" << key << "' looks like it names a packaged file: add it to the asset keys";
    }
    // Guards the next check, which an empty list would pass without looking at a single file.
    EXPECT_GT(named.size(), 50u) << "the scene's sprites and sounds were not found: the walk is broken";
    EXPECT_EQ(MissingAssets(named, Engine::Resources(world.paths().DataPath() / "resources")), std::vector<std::string>{});
}

TEST_F(SceneAssets, ARemovedOrBrokenTextureIsReported) {
    // The damage is done to a copy under the world's temporary root, so the packaged files stay
    // whole for other tests.
    const std::filesystem::path copy = world.temporaryRoot() / "resources";
    std::filesystem::copy(world.paths().DataPath() / "resources", copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "hud_settings.png");
    // Covers the other failure: the bytes load but do not decode. The unnamed stream closes at the
    // end of the statement, so the text is on disk before the resources are read.
    std::ofstream(copy / "boost_panel.png", std::ios::trunc) << "not a picture";
    std::vector<std::string> missing = MissingAssets(named, Engine::Resources(copy));
    std::sort(missing.begin(), missing.end());
    // The scene names boost_panel under three "sprite" keys, hence three equal entries. Sorting
    // first makes the result independent of the walk's order.
    EXPECT_EQ(missing,
              (std::vector<std::string>{"sprite 'boost_panel'", "sprite 'boost_panel'", "sprite 'boost_panel'",
                                        "sprite 'hud_settings'"}));
}

}  // namespace
