/*
 * Fills the mediation panel of the tester menu in a packaged world and reads the resulting element
 * tree: id rows taken from the configuration, a debugger button, then either a notice or a copy
 * button with one row per adapter. Whether the adapter list appears depends on a version file
 * packaged with the build. The checks address children by position, so a new row in the panel
 * shifts the indexes and counts here.
 */
#include "framework/modules/applovin_max_provider/ApplovinMaxFoldout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "platform/device/Clipboard.h"
#include "tests/support/TesterPanelWorld.h"

namespace {

using Engine::DocUi::Button;
using Engine::DocUi::VisualElement;

// The name under which the panel is both listed and created, so it has to match the registered
// type name exactly.
constexpr const char* MaxPanel = "Lumora.Advertisements.AppLovinMAX.ApplovinMaxFoldout";

class ApplovinMaxFoldoutTest : public TestSupport::TesterPanelWorld {
protected:
    // A value row's name and value.
    static std::pair<std::string, std::string> Row(const VisualElement& row) {
        // The name sits one level deeper than the value: first child of the first child, against
        // the second child itself.
        return {TextOf(*row.ElementAt(0)->ElementAt(0)), TextOf(*row.ElementAt(1))};
    }
};

TEST_F(ApplovinMaxFoldoutTest, TheIdsTheDebuggerAndNoAdaptersInThisBuild) {
    nlohmann::json node;
    // The callback copies the node while the package is put together, so the expected ids follow
    // the configuration instead of being repeated here.
    StartPackaged({}, [&](nlohmann::json& config) { node = config["AlmaxConfigNode"]; });
    const auto panels = PanelTypes();
    EXPECT_NE(std::find(panels.begin(), panels.end(), MaxPanel), panels.end());
    auto filled = Fill(*CreatePanel(MaxPanel));
    const std::vector<std::pair<const char*, const char*>> rows{{"Applovin ID", "appLovinId"},   {"Banner ID", "bannerId"},
                                                                {"Video ID", "videoId"},         {"Interstitial ID", "interstitialId"},
                                                                {"App Open ID", "appOpenAdId"}, {"AdMob ID", "adMobAppId"}};
    // Six id rows, the debugger button and the closing adapter text: 8 children.
    ASSERT_EQ(filled->childCount(), rows.size() + 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].first);
        // An id missing from the node is expected as an empty value, not as a missing row.
        EXPECT_EQ(Row(*filled->ElementAt(i)), std::make_pair(std::string(rows[i].first), node.value(rows[i].second, std::string())));
    }
    Child<Button>(*filled, "MAX Debugger")->Click();
    EXPECT_TRUE(log.Contains("Mediation debugger"));
    EXPECT_EQ(TextOf(*filled->Children().back()), "Adapter info not available.\nThis is normal when running in editor.");
    EXPECT_EQ(Child<Button>(*filled, "Copy adapter versions:"), nullptr);
}

TEST_F(ApplovinMaxFoldoutTest, PackagedAdaptersAreListedAndCopied) {
    StartPackaged({}, [](nlohmann::json&) {},
                  {{"Core/ApplovinMaxAdapterVersionInfo.json", R"([{"name":"A","version":"1.0"},{"name":"B","version":"2.0"}])"}});
    auto filled = Fill(*CreatePanel(MaxPanel));
    auto* copy = Child<Button>(*filled, "Copy adapter versions:");
    ASSERT_NE(copy, nullptr);
    const auto& children = filled->Children();
    // Six ids, two buttons and two adapters make 10, which puts the adapter rows at indexes 8 and
    // 9.
    ASSERT_EQ(children.size(), 10u);
    // Adapter rows leave the name empty and join name and version in the value.
    EXPECT_EQ(Row(*children[8]), std::make_pair(std::string(), std::string("A 1.0")));
    EXPECT_EQ(Row(*children[9]), std::make_pair(std::string(), std::string("B 2.0")));
    copy->Click();
    // The copied text has its own format: a heading line, then "name: version" with a line break
    // after each adapter, the last included.
    EXPECT_EQ(world.GetSystem<Platform::Clipboard>().text(), "Android adapters:\nA: 1.0\nB: 2.0\n");
    EXPECT_TRUE(log.Contains("Copied adapter info"));
}

}  // namespace
