/*
 * Fills two tester panels, looked up by their registered type names, and checks the element trees
 * they build by reading texts and clicking buttons. The ad panel is filled twice and the older
 * tree is then destroyed, which shows that each fill has its own log rows and handlers. The user
 * journey panel is filled before and after the program starts, and the device id is followed from
 * the attribution service through the row to the clipboard.
 */
#include "framework/modules/advertisements/tester_gui_foldouts/AdvertisementsFoldout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "framework/modules/advertisements/AdvertisementsTypes.h"
#include "framework/modules/advertisements/tester_gui_foldouts/UserJourneyFoldout.h"
#include "framework/modules/advertisements_interface/IAdResult.h"
#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "platform/device/Clipboard.h"
#include "tests/support/TesterPanelWorld.h"

namespace {

using Engine::DocUi::Button;
using Engine::DocUi::Foldout;

constexpr const char* AdsPanel = "Lumora.Advertisements.TesterGUI.AdvertisementsFoldout";
constexpr const char* JourneyPanel = "Lumora.Advertisements.UserJourney.UserJourneyFoldout";

class AdvertisementsFoldoutTest : public TestSupport::TesterPanelWorld {};

TEST_F(AdvertisementsFoldoutTest, TheTesterListsOneUnitPerFormatInDiscoveryOrder) {
    // The fourth format is cross-promotion's More Games.
    StartPackaged();
    const auto panels = PanelTypes();
    for (const char* name : {AdsPanel, JourneyPanel})
        EXPECT_NE(std::find(panels.begin(), panels.end(), name), panels.end()) << name;

    auto panel = CreatePanel(AdsPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "Advertisements Tester");
    auto filled = Fill(*panel);
    // The heading comes first and then one title per unit; comparing whole vectors also fixes the
    // order and rules out extra texts.
    const std::vector<std::string> units{"Available ad units:", "Banner", "Interstitial", "Rewarded", "CrossPromoMoreGames"};
    EXPECT_EQ(Texts(*filled), units);
    auto* moreGames = Child<Foldout>(*filled, "CrossPromoMoreGames");
    ASSERT_NE(moreGames, nullptr);
    EXPECT_FALSE(moreGames->value()) << "each unit starts closed";
    Child<Button>(*moreGames, "Show()")->Click();  // no page downloaded: nothing comes up

    // The overlay fills its panels at every show: a refill builds a new set.
    auto again = Fill(*panel);
    EXPECT_EQ(Texts(*again), units);
    EXPECT_EQ(Child<Foldout>(*again, "Rewarded")->childCount(), Child<Foldout>(*filled, "Rewarded")->childCount());
    // The old tree, discarded, goes with its log panels and their handlers.
    auto* oldRewarded = Child<Foldout>(*filled, "Rewarded");
    // A weak pointer does not keep the log element alive, so it expires only once nothing else
    // owns the element, a forgotten handler included.
    std::weak_ptr<Engine::DocUi::VisualElement> oldLogs = oldRewarded->ElementAt(6)->shared_from_this();
    // Removal comes before the reset because it needs the element that filled still points to.
    // After the reset, moreGames and oldRewarded must not be used again.
    root->Remove(*filled);
    filled.reset();
    EXPECT_TRUE(oldLogs.expired());
    auto* rewarded = Child<Foldout>(*again, "Rewarded");
    rewarded->SetValue(true);
    Child<Button>(*rewarded, "Prepare()")->Click();
    // One second of world time lets the preparation reach its Ready event.
    world.Advance(1.0f);
    auto& logs = *rewarded->ElementAt(6);
    std::vector<std::string> lines;
    for (const auto& row : logs.Children()) lines.push_back(TextOf(*row->ElementAt(1)));
    // The click gives one line and the event another; a second handler writing here would add a
    // third.
    EXPECT_EQ(lines, (std::vector<std::string>{"\xE2\x86\x92 Called: Prepare(\"default\");", "\xE2\x86\x90 Ready event"}))
        << "one set of handlers";
    EXPECT_EQ(TextOf(logs), "Logs (2)");
}

TEST_F(AdvertisementsFoldoutTest, UserJourneyOffersTheAttributionDeviceIdToCopy) {
    Lumora::Advertisements::UserJourney::UserJourneyFoldout journey;
    EXPECT_EQ(journey.Name(), "User Journey");
    // Filled before StartPackaged on purpose, while there is no service to ask for an id.
    auto before = Fill(journey);
    EXPECT_EQ(before->childCount(), 0u) << "no attribution service: nothing";

    StartPackaged();
    auto attribution = Core::GetService<Lumora::Attribution::IAttributionService>();
    ASSERT_NE(attribution, nullptr);
    const std::string id = attribution->UniqueDeviceId();
    ASSERT_FALSE(id.empty());
    auto filled = Fill(*CreatePanel(JourneyPanel));
    ASSERT_EQ(filled->childCount(), 1u);
    const auto& row = *filled->ElementAt(0);
    EXPECT_EQ(TextOf(*row.ElementAt(0)->ElementAt(0)), "User Id");
    EXPECT_EQ(TextOf(*row.ElementAt(1)), id);
    row.Q<Button>()->Click();
    EXPECT_EQ(world.GetSystem<Platform::Clipboard>().text(), id);
}

}  // namespace
