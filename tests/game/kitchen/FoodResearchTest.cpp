/*
 * Checks the research screen, where hats or a watched video raise a machine's level, and the mark
 * that signals an affordable first research. Launch() stores a save with two machines and finds
 * the manager, Open() clicks the HUD button, and Row() then picks a machine's row, so they are
 * called in that order. A purchase is followed from the row to the wallet, the saved record and
 * the running machine. The name test calls a static function and needs no world.
 */
#include "engine/ui/Button.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachineUpgradeButtonUI.h"
#include "game/kitchen/FoodResearchManager.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "tests/support/FloatingMessages.h"
#include "tests/support/GameAnalyticsEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

using Testing::KitchenWorld;

class FoodResearchTest : public ::testing::Test {
protected:
    // The flag and the machine list must be set before k.Launch(), which writes the state out; a
    // test's own edits to k.state belong before this call too. Types 0 and 2 are Burger and
    // Chicken, which gives the screen two rows.
    void Launch() {
        k.SetFlag(TutorialKeys::ResearchFTUEFinished);
        k.state.foodMachineDatas.unlockedMachinesIndices = {0, 2};
        k.Launch();
        research = k.world->FindObjectOfType<FoodResearchManager>(true);
        // A fatal assertion leaves only this helper, not the test that called it, and works only
        // in a function returning void.
        ASSERT_NE(research, nullptr);
    }
    void Open() {
        const auto* globals = GlobalVariablesContainer::Instance();
        const auto index = static_cast<std::size_t>(GlobalVariablesContainer::HudButtonIndex("Research"));
        // Clicks the real HUD button, so the screen opens the way a player opens it; the frame
        // after it lets the screen update.
        ASSERT_TRUE(globals->hudButtons[index]->gameObject().GetComponent<Engine::Button>()->Click());
        k.world->StepFrame();
    }
    // Searches the current rows on each call, because a row can be replaced when its machine
    // reaches the top level. It returns a reference, so a missing type throws.
    FoodProductionMachineUpgradeButtonUI& Row(FoodType type) {
        for (FoodProductionMachineUpgradeButtonUI* row : research->Rows())
            if (row->foodTypeOfThisUI == type) return *row;
        throw std::runtime_error("no row");
    }
    int Events(const std::string& id) {
        int count = 0;
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*k.world)) count += e.eventId == id;
        return count;
    }

    KitchenWorld k;
    FoodResearchManager* research = nullptr;
};

TEST_F(FoodResearchTest, HatsResearchAMachineTwiceAndTheTopLevelGetsTheMaxedRow) {
    Launch();
    // One hat short of the price of 5.
    k.wallet->SetChefsHatCount(4);
    Open();
    ASSERT_EQ(research->Rows().size(), 2u);
    FoodProductionMachineUpgradeButtonUI& burger = Row(FoodType::Burger);
    EXPECT_EQ(burger.machineNameText->text(), "UPGRADE Burger");
    // Levels are stored from 0 but shown from 1: stored level 0 reads "Lv. 1", and the machine
    // sprites are numbered the same way.
    EXPECT_EQ(burger.fromLevelText->text(), "Lv. 1");
    EXPECT_EQ(burger.toLevelText->text(), "Lv. 2");
    EXPECT_EQ(burger.costText->text(), "5");
    EXPECT_EQ(burger.fromMachineIcon->sprite(), "machine_burger_1");
    EXPECT_EQ(burger.toMachineIcon->sprite(), "machine_burger_2");
    EXPECT_FALSE(burger.buyButton->interactable());
    // Calls the handler directly, past the disabled button, to show that it checks the price
    // itself.
    burger.BuyButtonClicked();
    EXPECT_EQ(k.Record(FoodType::Burger).machineLevel, 0) << "too few hats";

    // Exactly enough for both steps: 20 - 5 leaves 15, and 15 - 15 leaves 0. The second purchase
    // also shows that holding just the price is enough.
    k.wallet->SetChefsHatCount(20);
    EXPECT_TRUE(burger.buyButton->interactable()) << "hats arriving switch the button on";
    ASSERT_TRUE(burger.buyButton->Click());
    EXPECT_EQ(k.wallet->ChefsHatCount(), 15);
    EXPECT_EQ(k.Record(FoodType::Burger).machineLevel, 1);
    EXPECT_EQ(k.Machine(FoodType::Burger).machineLevel, 1);
    EXPECT_EQ(k.Record(FoodType::Chicken).machineLevel, 0) << "only the researched type";
    EXPECT_EQ(k.Machine(FoodType::Chicken).machineLevel, 0);
    EXPECT_EQ(burger.costText->text(), "15");
    EXPECT_EQ(burger.fromLevelText->text(), "Lv. 2");

    ASSERT_TRUE(burger.buyButton->Click());
    EXPECT_EQ(k.wallet->ChefsHatCount(), 0);
    EXPECT_EQ(k.Record(FoodType::Burger).machineLevel, 2);
    // The row is swapped by the time this frame ends. From here on the old reference is used only
    // for its address.
    k.world->StepFrame();
    FoodProductionMachineUpgradeButtonUI& maxed = Row(FoodType::Burger);
    EXPECT_NE(&maxed, &burger);
    EXPECT_FALSE(maxed.buyButton) << "the maxed row has no buy button";
    EXPECT_EQ(maxed.fromLevelText->text(), "Lv. 3");
    // The maxed row takes the old one's place, so the count stays at two.
    EXPECT_EQ(research->Rows().size(), 2u);
}

TEST_F(FoodResearchTest, AVideoResearchesForFreeAndNoVideoSaysSo) {
    // Chicken's level is stored under the drink machine's data: the 1 set here is what its record
    // shows below.
    k.state.foodMachineDatas.drinkMachineDatas.machineLevel = 1;
    Launch();
    TestSupport::FloatingMessages messages(*k.world);
    Open();
    FoodProductionMachineUpgradeButtonUI& chicken = Row(FoodType::Chicken);
    ASSERT_TRUE(chicken.rvButton->gameObject().activeSelf());

    chicken.ResearchWithADButtonClicked();  // no video ready in the test world
    EXPECT_EQ(messages.Shown(), "AD Not Available!");
    EXPECT_EQ(k.Record(FoodType::Chicken).machineLevel, 1);

    // Reports a watched video by hand, since none can play here. The level goes from 1 to 2.
    chicken.OnAdSuccessfullyWatched(true);
    EXPECT_EQ(k.Record(FoodType::Chicken).machineLevel, 2);
    // k.state is unchanged since launch, so it still holds the starting number of hats.
    EXPECT_EQ(k.wallet->ChefsHatCount(), k.state.economyDatas.chefsHat) << "no charge";
    EXPECT_EQ(Events("rv:research_soda"), 1);
}

TEST_F(FoodResearchTest, TheHudMarkAsksOnlyForAnAffordableFirstResearch) {
    k.state.foodMachineDatas.drinkMachineDatas.machineLevel = 1;
    Launch();
    // A bare component on its own object, not a row of the screen, so the type and the cost flag
    // are set by hand.
    auto& mark = k.world->CreateGameObject("Mark").AddComponent<FoodProductionMachineUpgradeButtonUI>();
    mark.costCalculator = true;
    // Burger is at level 0 with a price of 5, so 4 hats show no mark and 5 do. Chicken is already
    // at level 1, so even 1000 hats show none.
    const std::tuple<FoodType, std::int64_t, bool> cases[] = {
        {FoodType::Burger, 4, false}, {FoodType::Burger, 5, true}, {FoodType::Chicken, 1000, false}};
    for (const auto& [type, hats, shown] : cases) {
        mark.foodTypeOfThisUI = type;
        k.wallet->SetChefsHatCount(hats);
        EXPECT_EQ(mark.CheckIfNeedToShowMark(), shown) << static_cast<int>(type) << " with " << hats;
    }
}

TEST(FoodResearchNames, TheVideoEventNamesChickenAsSodaAndDrinksNothing) {
    // Chicken's "soda" is the same name that ends the event id expected in the video test.
    const std::pair<FoodType, const char*> cases[] = {{FoodType::Burger, "burger"}, {FoodType::Chicken, "soda"},
                                                      {FoodType::Tacos, "tacos"}, {FoodType::Soda, ""}};
    for (const auto& [type, name] : cases)
        EXPECT_EQ(FoodProductionMachineUpgradeButtonUI::ResearchName(type), name) << static_cast<int>(type);
}

}  // namespace
}  // namespace Game
