#include "framework/modules/cross_promotion_ads_provider/tester_gui_foldouts/CrossPromoTesterGUIFoldout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "engine/docui/Documents.h"
#include "engine/docui/DropdownField.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "framework/modules/tester_gui/ElementFactory.h"
#include "tests/support/WebViewAdsWorld.h"

namespace CrossPromoTesterPanelTesting {

using Server = Tests::CrossPromoServer;
using Lumora::CrossPromo::AdUnit;
using Kind = Platform::Android::WebViewStandIn::Kind;
using Engine::DocUi::VisualElement;
using Engine::LogType;

// Looked up as a string in the type registry, so it has to equal the registered name exactly.
constexpr const char* PanelType = "Lumora.Advertisements.CrossPromoProvider.CrossPromoTesterGUIFoldout";

// The panel as the tester GUI finds it, filled through an element factory into a document root.
class CrossPromoTesterPanelTest : public ::testing::Test {
protected:
    CrossPromoTesterPanelTest() {
        panel = Core::Types()->CreateInstance<Lumora::TesterGUI::ITesterGUIFoldout>(PanelType);
        foldout = std::make_shared<Engine::DocUi::Foldout>(panel->Name());
        root->Add(foldout);
        factory = std::make_shared<Lumora::TesterGUI::ElementFactory>(foldout, panel->Name(), foldout);
        panel->FillContent(factory);
    }
    // Elements other than labels and buttons give their type name, so the dropdown still takes a
    // place in Texts() and the positions match the foldout's children.
    static std::string TextOf(const VisualElement& element) {
        if (auto* label = dynamic_cast<const Engine::DocUi::Label*>(&element)) return label->text;
        if (auto* button = dynamic_cast<const Engine::DocUi::Button*>(&element)) return button->text;
        return std::string(element.TypeName());
    }
    // The reports added after the first `skip` elements.
    std::vector<std::string> TextsFrom(std::size_t skip) const {
        // skip must not exceed the present number of children. The local copy makes both iterators
        // come from one vector.
        const auto texts = Texts();
        return std::vector<std::string>(texts.begin() + static_cast<long>(skip), texts.end());
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& child : foldout->Children()) texts.push_back(TextOf(*child));
        return texts;
    }
    // The nth button of that label (the unit's "Show Banner" comes before the banner pair's).
    void Press(const std::string& label, int nth = 0) {
        // The && chain lowers nth at matching buttons and nowhere else: with nth 1 the first match
        // compares 1 with 0 and leaves 0, and the second is clicked. Returning right after Click()
        // matters because a click can append a report to the list being walked.
        for (const auto& child : foldout->Children())
            if (auto* button = dynamic_cast<Engine::DocUi::Button*>(child.get()); button && button->text == label && nth-- == 0)
                return button->Click();
        ADD_FAILURE() << "no button " << label;
    }
    Engine::DocUi::DropdownField* Dropdown() const {
        // The pointer is to the first dropdown, which the foldout still owns; null means there is
        // none.
        for (const auto& child : foldout->Children())
            if (auto* dropdown = dynamic_cast<Engine::DocUi::DropdownField*>(child.get())) return dropdown;
        return nullptr;
    }
    bool FeedInterstitial(const std::string& id, const std::string& placement, const std::string& title) {
        // The placement goes in twice, into the entry and as the queue to feed. The title is what
        // a test reads back to tell which queue served.
        return ads.Feed(AdUnit::Interstitial, {ads.Entry(id, placement, Server::CreativePage(title))}, placement);
    }

    // Declared before root, whose initializer uses its world, and so destroyed after the other
    // members. The two extra queues reappear as the last choices of the dropdown.
    Tests::WebViewAdsWorld ads{R"("additionalQueues":["lobby","shop"])"};
    std::shared_ptr<VisualElement> root = ads.framework.world.GetSystem<Engine::DocUi::Documents>().CreateRoot("overlay");
    std::shared_ptr<Lumora::TesterGUI::ITesterGUIFoldout> panel;
    std::shared_ptr<Engine::DocUi::Foldout> foldout;
    std::shared_ptr<Lumora::TesterGUI::ElementFactory> factory;
};

TEST_F(CrossPromoTesterPanelTest, ThePanelListsItsElementsInOrder) {
    EXPECT_EQ(panel->Name(), "Cross-Promotion");
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 14u);
    EXPECT_EQ(texts[0], "Placement");
    // Starts at 2 because index 1 is the dropdown, checked further down; 2 plus these 12 makes the
    // 14.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end()),
              (std::vector<std::string>{"Show ads", "Show Rewarded", "Show Interstitial", "Show Banner", "Show Banner",
                                        "HideBanner", "Show MoreGames", "Check availability", "Is Available Rewarded",
                                        "Is Available Interstitial", "Is Available Banner", "Is Available MoreGames"}));
    ASSERT_NE(Dropdown(), nullptr);
    EXPECT_EQ(Dropdown()->label, "");
    EXPECT_EQ(Dropdown()->choices(), (std::vector<std::string>{"default", "offline", "lobby", "shop"}));
}

TEST_F(CrossPromoTesterPanelTest, TheChosenPlacementsQueueServesTheShowEvenOnline) {
    // Both queues hold an ad, so the title of the page shows which one was used.
    ASSERT_TRUE(FeedInterstitial("def", "default", "Default page"));
    ASSERT_TRUE(FeedInterstitial("off", "offline", "Offline page"));
    ASSERT_TRUE(Dropdown()->SetValue("offline"));
    Press("Is Available Interstitial");
    EXPECT_EQ(ads.log.CountContaining(LogType::Log, "[CrossPromo] Interstitial available? True"), 1u);
    const std::size_t before = foldout->childCount();
    Press("Show Interstitial");
    ads.Deliver();
    const auto page = ads.view().Shown(Kind::Interstitial);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->title, "Offline page");

    // Each event adds one report.
    ASSERT_EQ(foldout->childCount(), before + 1);
    EXPECT_EQ(TextOf(*foldout->Children().back()), "[CrossPromoTesterGUI] Interstitial Shown");
    ads.view().PressInstall(Kind::Interstitial);
    ads.Deliver();
    ads.framework.Advance(0.5);
    ads.view().PressClose(Kind::Interstitial);
    ads.Deliver();
    ads.framework.StepFrame();
    // The Shown report from before is still in the list, so all three stand in the order of their
    // events.
    EXPECT_EQ(TextsFrom(before),
              (std::vector<std::string>{"[CrossPromoTesterGUI] Interstitial Shown", "[CrossPromoTesterGUI] Interstitial Clicked",
                                        "[CrossPromoTesterGUI] Interstitial Hidden"}));
    EXPECT_EQ(ads.log.CountContaining(LogType::Log, "[CrossPromoTesterGUI] Interstitial Hidden"), 1u);
}

TEST_F(CrossPromoTesterPanelTest, WithoutAdsOnlyTheEngineLogHearsOfIt) {
    const std::size_t before = foldout->childCount();
    Press("HideBanner");
    Press("Show MoreGames");
    Press("Show Rewarded");
    Press("Is Available Banner");
    EXPECT_EQ(foldout->childCount(), before);
    EXPECT_EQ(ads.log.CountContaining(LogType::Log, "No Banner"), 1u);
    // One line for each of the two shows pressed above, MoreGames and Rewarded.
    EXPECT_EQ(ads.log.CountContaining(LogType::Log, "no ad"), 2u);
    EXPECT_EQ(ads.log.CountContaining(LogType::Log, "[CrossPromo] Banner available? False"), 1u);
    // The banner pair reports a missing banner on the panel, with its lower-case "b".
    Press("Show Banner", 1);
    // The report is added within the press itself, so no Deliver() is needed before this check.
    ASSERT_EQ(foldout->childCount(), before + 1);
    EXPECT_EQ(TextOf(*foldout->Children().back()), "No banner");
}

TEST_F(CrossPromoTesterPanelTest, TheBannerPairShowsAndHidesTheBanner) {
    ASSERT_TRUE(ads.Feed(AdUnit::Banner, {ads.Entry("b", "default", Server::HostPage(), "b.png")}));
    const std::size_t before = foldout->childCount();
    Press("Show Banner", 1);
    ads.Deliver();
    EXPECT_TRUE(ads.view().Shown(Kind::Banner).has_value());
    Press("HideBanner");
    ads.Deliver();
    EXPECT_FALSE(ads.view().Shown(Kind::Banner).has_value());
    // Compares the whole list of new reports, so a repeated Shown or Hidden would fail too.
    EXPECT_EQ(TextsFrom(before),
              (std::vector<std::string>{"[CrossPromoTesterGUI] Banner Shown", "[CrossPromoTesterGUI] Banner Hidden"}));
}

}  // namespace CrossPromoTesterPanelTesting
