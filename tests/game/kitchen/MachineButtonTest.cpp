/*
 * Runs the burger machine in a KitchenWorld and checks what may start a batch: a hired manager,
 * automatic production, or a tap on the machine's button. Starting conditions go into the world's
 * state before Launch; after that the tests advance simulated time and read the results from the
 * machine's tray list, the button's timer and colours, and the panels. Demand comes from an
 * OrdersDouble attached to the machine, so a test decides when there is something to cook for.
 * Taps are given either directly to the button or through the world tap detector, which brings in
 * the checks for drags and covering interface.
 */
#include "engine/fx/Haptics.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/kitchen/IMachineManager.h"
#include "tests/game/kitchen/KitchenWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Game {
namespace {

using Testing::KitchenWorld;
using Testing::OrdersDouble;

// The subscriptions are declared last, so they are destroyed before the counters their callbacks
// change and before the world.
class MachineButtonTest : public ::testing::Test {
protected:
    // A hired burger manager with orders of the test's size.
    void LaunchWithManager() {
        // Set before Launch, so the kitchen comes up with the manager already hired.
        k.state.managers.burgerManagerDatas.currentLevel = 1;
        k.Launch();
        orders = &k.world->CreateGameObject("Orders").AddComponent<OrdersDouble>();
        orders->ServeAs(k.Machine(FoodType::Burger));
        // The check sits inside the callback because the state matters at the moment of the jump;
        // the totals read at the end could not show that a press fell into a running batch.
        jump = k.Machine(FoodType::Burger).managerCharacter->OnJump().Subscribe([this] {
            ++jumps;
            EXPECT_FALSE(k.Machine(FoodType::Burger).producingFood) << "pressed during a batch";
        });
        // The event belongs to the class and not to one machine, so a batch finished by another
        // machine would be counted here too.
        finished = FoodProductionMachine::OnFoodPruduceFinish.Subscribe([this] { ++batches; });
    }

    KitchenWorld k;
    OrdersDouble* orders = nullptr;
    int jumps = 0;
    int batches = 0;
    Engine::Subscription jump;
    Engine::Subscription finished;
};

TEST_F(MachineButtonTest, AHiredManagerPressesOncePerBatchWhileThereIsDemand) {
    LaunchWithManager();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    // Eight seconds with no demand set: a hired manager alone must not start production.
    k.world->Advance(8.0f);
    EXPECT_EQ(jumps, 0);
    EXPECT_EQ(burger.producedFoods.size(), 0u);

    // Switched off and on while idle: still one press per jump.
    for (int cycle = 0; cycle < 3; ++cycle) {
        // A frame passes in each state, so the machine really goes through being off and on. A
        // listener left over from an earlier cycle would make presses outnumber jumps.
        burger.gameObject().SetActive(false);
        k.world->StepFrame();
        burger.gameObject().SetActive(true);
        k.world->StepFrame();
    }
    // Counts the presses the jumps cause; a press re-arms it.
    int presses = 0;
    // The lambda captures countPress by reference in order to assign it again, which ties the hook
    // to the scope of this test body.
    std::function<void()> countPress = [&] {
        ++presses;
        k.Button(FoodType::Burger).AfterPressingProduceFoodButtonFTUE = countPress;
    };
    k.Button(FoodType::Burger).AfterPressingProduceFoodButtonFTUE = countPress;
    orders->dining = 1000;
    k.world->Advance(11.0f);
    EXPECT_EQ(presses, jumps);
    EXPECT_GE(batches, 2);
    // The last jump may have started a batch that is still cooking when time stops. With three
    // batches finished, three or four jumps are right, and the tray list below holds 9 to 11
    // burgers.
    EXPECT_TRUE(jumps == batches || jumps == batches + 1) << jumps << " jumps, " << batches << " batches";
    // Every finished batch made three; a batch still running has made fewer.
    EXPECT_GE(burger.producedFoods.size(), static_cast<std::size_t>(3 * batches));
    EXPECT_LT(burger.producedFoods.size(), static_cast<std::size_t>(3 * batches + 3));
}

TEST_F(MachineButtonTest, AutomaticProductionPressesWithoutAHiredManager) {
    k.Launch();
    auto& demand = k.world->CreateGameObject("Orders").AddComponent<OrdersDouble>();
    demand.dining = 1000;
    demand.ServeAs(k.Machine(FoodType::Burger));
    // Demand without a manager: five seconds pass and nothing is cooked, so the burgers that
    // follow are owed to the activation.
    k.world->Advance(5.0f);
    EXPECT_EQ(k.Machine(FoodType::Burger).producedFoods.size(), 0u);
    k.registry->ActivateAutoProduction(0, true);
    EXPECT_TRUE(k.registry->IsAutoProdcutionRunning(0));
    EXPECT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3, 6.0), 0.0);
}

// One countdown run: seconds is the batch time put into the save, and shown lists the distinct
// timer texts in the order they appear.
struct CountdownCase {
    const char* name;
    bool onboarded;
    double seconds;
    std::vector<std::string> shown;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages.
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

class CountdownTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTest, ShowsTheWholeSecondsLeft) {
    const CountdownCase& c = GetParam();
    KitchenWorld k;
    // Written before Launch, so the machine starts with this batch time.
    k.state.foodMachineDatas.burgerMachineDatas.speedUpgradeDatas.baseValue = c.seconds;
    k.SetFlag("OnBoardFTUEDone", c.onboarded ? 1 : 0);
    k.Launch();
    // During the onboarding the tutorial unlocks the burger machine.
    if (!c.onboarded) k.registry->UnlockFoodProductionMachine(FoodType::Burger, true);
    k.world->StepFrame();
    FoodProductionMachineButton& button = k.Button(FoodType::Burger);
    std::vector<std::string> shown;
    button.OnTap();
    const double start = k.now();
    // The third burger marks the end of the batch. The limit of 20 simulated seconds turns a batch
    // that never comes into a failure instead of an endless loop.
    while (k.Machine(FoodType::Burger).producedFoods.size() < 3) {
        ASSERT_LT(k.now() - start, 20.0) << "no batch";
        k.world->StepFrame();
        if (!button.timerText->gameObject().activeSelf()) continue;
        // A text stays up for many frames, so it is recorded just when it differs from the last
        // one.
        if (shown.empty() || shown.back() != button.timerText->text()) shown.push_back(button.timerText->text());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(button.timerText->gameObject().activeSelf());  // hidden at the batch end
}

// 4.2 is not a whole number on purpose: the timer must open with 5, not 4, and end on 1 without
// showing 0. The second case expects an empty list, meaning the timer stayed hidden throughout.
INSTANTIATE_TEST_SUITE_P(MachineButtonTest, CountdownTest,
                         ::testing::Values(CountdownCase{"FractionRoundsUp", true, 4.2, {"5", "4", "3", "2", "1"}},
                                           CountdownCase{"NoneBeforeTheOnboarding", false, 3.0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MachineButtonTest, AnEmptyStorageOpensTheSupplyPanelOnlyWhenTheStackIsEmptyToo) {
    k.state.allFoodSupplies[0].stockLeftInStorage = 0;
    k.Launch();
    FoodProductionMachineButton& button = k.Button(FoodType::Burger);
    EXPECT_TRUE(button.redButton->activeSelf());

    button.OnTap();  // the supply worker will bring items from the stack of 30
    k.world->Advance(1.0f);
    // -1 means that no supply panel is showing; otherwise the helper gives the index of the
    // supply.
    EXPECT_EQ(k.SupplyPanelShowing(), -1);
    EXPECT_FALSE(k.Machine(FoodType::Burger).producingFood);

    // Changed through the running kitchen's save, as the launch has already happened. Storage and
    // stack are now both empty.
    k.save->allFoodSupplies[0].currentStockLeftCount = 0;
    button.OnTap();
    EXPECT_EQ(k.SupplyPanelShowing(), 0);
    // The refused tap must not leave the button locked, or the player could not use it after
    // buying supplies.
    EXPECT_TRUE(button.canInteract);

    k.Machine(FoodType::Burger).GotSupply();
    EXPECT_TRUE(button.greenButton->activeSelf());
    EXPECT_TRUE(k.Machine(FoodType::Burger).rawFoodSuppliesInStorage[0]->activeSelf());
}

TEST_F(MachineButtonTest, WorldTapsOverTheInterfaceOrAfterADragOnlyVibrate) {
    k.Launch();
    auto& taps = k.world->GetSystem<Engine::WorldTapDetector>();
    auto& haptics = k.world->GetSystem<Engine::Haptics>();
    FoodProductionMachine& burger = k.Machine(FoodType::Burger);
    Engine::GameObject& panel = burger.slideInAndOutUIPanel->gameObject();
    int upgradeTaps = 0;
    burger.AfterTappingUpgradeFTUE = [&] { ++upgradeTaps; };

    // A drag: the camera moved beyond its tap threshold.
    CameraMover::Instance()->moveDelta = 1.0f;
    haptics.ClearRecord();
    // The tap does reach the object, and the refusal comes afterwards in its own handler.
    ASSERT_TRUE(taps.TapObject(k.Button(FoodType::Burger).gameObject()));
    ASSERT_TRUE(taps.TapObject(burger.gameObject()));
    // Reset first, so that the next two taps are stopped by the cover alone.
    CameraMover::Instance()->moveDelta = 0.0f;

    // An interface element over the whole screen.
    Engine::GameObject& cover = k.world->CreateGameObject("Cover");
    cover.SetLayer(Engine::kUiLayer);
    cover.AddComponent<Engine::RectTransform>();
    cover.AddComponent<Engine::Canvas>().FitScreen(k.world->GetSystem<Engine::EventSystem>().screenSize());
    Engine::GameObject& image = k.world->CreateGameObject("Image", &cover.transform());
    image.SetLayer(Engine::kUiLayer);
    image.AddComponent<Engine::RectTransform>().SetSizeDelta({5000.0f, 5000.0f});
    image.AddComponent<Engine::Image>();
    k.world->StepFrame();
    taps.TapObject(k.Button(FoodType::Burger).gameObject());
    taps.TapObject(burger.gameObject());
    // Long enough for a wrongly accepted tap to show up as food.
    k.world->Advance(4.0f);

    // Two taps after the drag and two under the cover make four light impacts.
    EXPECT_EQ(haptics.played(), std::vector<Engine::HapticPreset>(4, Engine::HapticPreset::LightImpact));
    EXPECT_EQ(burger.producedFoods.size(), 0u);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(upgradeTaps, 0);

    // Nothing in the way: the machine opens its upgrade panel on its tab.
    k.world->Destroy(cover);
    k.world->StepFrame();
    // Moved to another tab first, so that finding tab 0 afterwards proves that opening the panel
    // resets it.
    burger.slideInAndOutUIPanel->GetComponent<UITabSwitcher>()->SwitchTab(5);
    ASSERT_TRUE(taps.TapObject(burger.gameObject()));
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(burger.uiTabSwitcher->currentTabIndex, 0);
    EXPECT_EQ(upgradeTaps, 1);
    ASSERT_TRUE(taps.TapObject(k.Button(FoodType::Burger).gameObject()));
    EXPECT_GT(k.RunUntilTrayHolds(FoodType::Burger, 3), 0.0);
}

}  // namespace
}  // namespace Game
