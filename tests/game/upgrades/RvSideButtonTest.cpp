/*
 * Tests the side buttons that slide in at the screen's edge, using the ones RvManager lists in the
 * scene. A button is shown by activating its object, and pressing it asks for a video, spends gems
 * or opens another popup, depending on its type. The tests cover hiding after an answer, the
 * rewards offered and their limits, the bus button's dependence on the bus, and the pulse. Rewards
 * are settled when a button is shown, so tests that change its type or the machine data do so
 * before showing it.
 */
#include "game/upgrades/rv/RvSideButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/WelcomeBackManager.h"
#include "game/upgrades/rv/FreeCashOrGems.h"
#include "game/upgrades/rv/GetCustomersPopUp.h"
#include "game/upgrades/rv/GetCustomersRV.h"
#include "game/upgrades/rv/NoMachineBreakRV.h"
#include "game/upgrades/rv/RVPulsate.h"
#include "game/upgrades/rv/RvManager.h"
#include "game/upgrades/rv/TwoXProductionSpeed.h"
#include "game/upgrades/rv/TwoxEarnings.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "tests/game/upgrades/RvAds.h"
#include "tests/support/FloatingMessages.h"
#include "tests/support/GameAnalyticsEvents.h"

namespace Game {
namespace {

using SideAdsMode = Testing::RvAds::Mode;

// The scene's side buttons in the real restaurant, against the simulated ads.
class RvSideButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        k.Launch();
        RvManager::Instance()->StopAllRoutines();  // the side cycle would hide the buttons under test
        ads = std::make_unique<Testing::RvAds>(*k.world);
        messages = std::make_unique<TestSupport::FloatingMessages>(*k.world);
    }
    // Returns the first listed side button that has the wanted component, skipping empty entries.
    // If there is none it records a failure and throws, because a function returning a reference
    // cannot use the ASSERT macros, which return without a value.
    template <class Side>
    Side& Button() {
        for (const auto& object : RvManager::Instance()->sideRvs)
            if (Side* side = object ? object->GetComponent<Side>() : nullptr) return *side;
        ADD_FAILURE() << "no such side button in the scene";
        throw std::logic_error("missing side button");
    }
    int Events(const std::string& id) {
        int count = 0;
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*k.world)) count += e.eventId == id;
        return count;
    }
    // Activates the button and waits out the slide-in, so that presses happen on a button at rest.
    void Show(RvSideButton& side) {
        side.gameObject().SetActive(true);
        k.world->Advance(0.3f);
    }

    // Declared before the ads and messages so that it is destroyed after them, since both work on
    // this world.
    Testing::KitchenWorld k;
    std::unique_ptr<Testing::RvAds> ads;  // stopped before the world goes
    std::unique_ptr<TestSupport::FloatingMessages> messages;
};

TEST_F(RvSideButtonTest, ASideButtonSlidesInAndHidesAfterEveryVideoAnswerGrantingOnce) {
    GameManager& game = *GameManager::Instance();
    const struct {
        const char* name;
        std::function<RvSideButton&()> button;
        // Reads the boost's flag in GameManager. The flags are not cleared between rows, but each
        // row watches a different one.
        std::function<bool()> granted;
    } cases[] = {
        {"2x_production_speed", [&]() -> RvSideButton& { return Button<TwoXProductionSpeed>(); },
         [&] { return game.twoXProductionSpeedActive; }},
        {"2x_earning", [&]() -> RvSideButton& { return Button<TwoxEarnings>(); }, [&] { return game.twoXEarningActive; }},
        {"no_machine_breaking", [&]() -> RvSideButton& { return Button<NoMachineBreakRV>(); },
         [&] { return game.noMachineBreaking; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RvSideButton& side = c.button();
        side.gameObject().SetActive(true);
        // The starting offset must be in place as soon as the object is active, before a frame
        // runs; the slide then reaches 0 within 0.3 seconds.
        EXPECT_FLOAT_EQ(side.thisRT->anchoredPosition().x, RvSideButton::SlideOffset);
        k.world->Advance(0.3f);
        EXPECT_FLOAT_EQ(side.thisRT->anchoredPosition().x, 0.0f) << "slid in";

        ads->SetMode(SideAdsMode::None);
        side.button->onClick.Invoke();
        k.world->StepFrame();
        EXPECT_EQ(messages->Shown(), "AD Not Available!");
        EXPECT_FALSE(side.gameObject().activeSelf()) << "a side button closes on no video";
        EXPECT_FALSE(c.granted());

        ads->SetMode(SideAdsMode::Manual);
        // The missing video hid the button, so it has to be shown again before the next request.
        Show(side);
        side.button->onClick.Invoke();
        k.world->Advance(0.5f);
        EXPECT_TRUE(side.gameObject().activeSelf()) << "waiting for the video";
        EXPECT_FALSE(c.granted());
        ASSERT_TRUE(ads->Watch());
        k.world->Advance(0.5f);
        EXPECT_TRUE(c.granted());
        EXPECT_FALSE(side.gameObject().activeSelf());
        EXPECT_EQ(Events(std::string("rv:") + c.name), 1);
        // The boost flag is already set by the first answer and could not reveal a second grant,
        // so the event count is checked instead.
        Testing::RvAds::AnswerAgain();
        EXPECT_EQ(Events(std::string("rv:") + c.name), 1) << "a second answer grants nothing";
    }
}

TEST_F(RvSideButtonTest, DoubleEarningForGemsNeedsTenGems) {
    TwoxEarnings& side = Button<TwoxEarnings>();
    // Switches this button from its video form to the one paid with gems, before it is shown.
    side.rvType = TwoxEarnings::RVType::Gems;
    Show(side);
    k.wallet->SetGemsCount(9);
    side.button->onClick.Invoke();
    EXPECT_FALSE(GameManager::Instance()->twoXEarningActive);
    EXPECT_EQ(k.wallet->GemsCount(), 9);
    EXPECT_TRUE(side.gameObject().activeSelf()) << "the not-enough-gems popup, the button stays";
    // Twelve gems, not ten, so the remaining 2 prove that the price is subtracted and the wallet
    // not simply emptied.
    k.wallet->SetGemsCount(12);
    side.button->onClick.Invoke();
    EXPECT_EQ(k.wallet->GemsCount(), 2);
    EXPECT_TRUE(GameManager::Instance()->twoXEarningActive);
    EXPECT_FALSE(side.gameObject().activeSelf());
    EXPECT_EQ(Events("gems:2x_earning"), 1);
}

TEST_F(RvSideButtonTest, FreeCashIsThreeTimesFiveMinutesOfOfflineEarningsSaturated) {
    FreeCashOrGems& side = Button<FreeCashOrGems>();
    WelcomeBackManager& earnings = *WelcomeBackManager::Instance();
    std::vector<FoodProductionMachine*> running;
    for (const auto& machine : earnings.productionMachines)
        if (machine && machine->gameObject().activeInHierarchy()) running.push_back(machine.Get());
    // Asserted because the formula below covers one machine only, and because `running[0]` is read
    // next.
    ASSERT_EQ(running.size(), 1u) << "a new game runs the burger machine alone";
    FoodProductionMachine& burger = *running[0];
    // A reference, since the end of the test writes through it to change the machine's real speed
    // data.
    UpgradeDatas& speed = burger.GetThisMachineData()->speedUpgradeDatas;
    const double seconds = speed.baseValue - speed.toIncreaseValue * speed.level;
    // The pay per production times the productions in 300 seconds, divided by 10. With a reward of
    // 6 and 3 seconds per production that is 6 * 100 / 10 = 60, and three times that gives 180.
    // Anything below 10 is raised to 10, so the smallest offer is 30.
    const double fiveMinutes = burger.GetRewardAmount() * (300.0 / seconds) / 10.0;
    const std::int32_t expected = static_cast<std::int32_t>(std::trunc(3.0 * std::max(10.0, fiveMinutes)));

    Show(side);
    EXPECT_EQ(side.RewardCount(), expected);
    EXPECT_EQ(side.rewardText->text(), ValuesCalculator::GetFormattedEconomyValue(expected, false));
    ads->SetMode(SideAdsMode::Manual);
    side.button->onClick.Invoke();
    k.world->Advance(0.5f);
    // Sampled right before the answer and compared only three frames later, so that ordinary sales
    // do not get into the exact comparison.
    const double cash = k.wallet->CashCount();  // the restaurant earns meanwhile
    ASSERT_TRUE(ads->Watch());
    k.world->StepFrames(3);
    EXPECT_DOUBLE_EQ(k.wallet->CashCount(), cash + expected);
    EXPECT_EQ(Events("rv:cash_bundle"), 1);

    speed.baseValue = 1e-30;  // earnings capped at 10^18: three times that saturates
    // With level 0 nothing is subtracted, so a production takes 1e-30 seconds and the uncapped
    // earnings are enormous. Three times the cap is still far above the 32-bit maximum, and the
    // count must stop at 2147483647 instead of wrapping.
    speed.level = 0;
    Show(side);
    EXPECT_EQ(side.RewardCount(), 2147483647);
}

TEST_F(RvSideButtonTest, FreeGemsAreTenOrTwenty) {
    FreeCashOrGems& side = Button<FreeCashOrGems>();
    side.rewardType = FreeCashOrGems::RewardType::Gems;
    std::set<std::int32_t> seen;
    for (int i = 0; i < 20; ++i) {
        // Hidden first, because the amount is drawn when the button appears, and activating an
        // already active object would not draw again.
        side.gameObject().SetActive(false);
        Show(side);
        seen.insert(side.RewardCount());
        EXPECT_EQ(side.rewardText->text(), std::to_string(side.RewardCount()));
    }
    // Both amounts must turn up and no others. If they are equally likely, twenty draws miss one
    // of them about once in 500000 runs.
    EXPECT_EQ(seen, (std::set<std::int32_t>{10, 20}));
    const std::int64_t gems = k.wallet->GemsCount();
    // This mode answers by itself after AnswerSeconds, so no call to Watch is needed.
    ads->SetMode(SideAdsMode::Reward);
    side.button->onClick.Invoke();
    k.world->Advance(Testing::RvAds::AnswerSeconds);
    EXPECT_EQ(k.wallet->GemsCount(), gems + side.RewardCount());
    EXPECT_EQ(Events("rv:gems_bundle"), 1);
}

TEST_F(RvSideButtonTest, TheBusButtonOpensItsPopupAndIsNotOfferedWhileTheBusDrives) {
    GetCustomersRV& side = Button<GetCustomersRV>();
    // The button's position in the manager's list, found by comparing object addresses, since
    // eligibility is reported as indices.
    const auto index = static_cast<std::int32_t>(std::find_if(RvManager::Instance()->sideRvs.begin(),
                                                              RvManager::Instance()->sideRvs.end(),
                                                              [&](const auto& o) { return o.Get() == &side.gameObject(); }) -
                                                 RvManager::Instance()->sideRvs.begin());
    // Asks the manager afresh on each call, so it reflects whether the bus is active at that
    // moment.
    auto eligible = [&] {
        const std::vector<std::int32_t> indices = RvManager::Instance()->EligibleSideIndices();
        return std::find(indices.begin(), indices.end(), index) != indices.end();
    };
    EXPECT_TRUE(eligible());
    Show(side);
    side.button->onClick.Invoke();
    EXPECT_FALSE(side.gameObject().activeSelf());
    Engine::GameObject& popupObject = *side.getCustomersPopUp;
    ASSERT_TRUE(popupObject.activeSelf());
    auto& popup = *popupObject.GetComponent<GetCustomersPopUp>();
    k.world->Advance(0.2f);
    // The gem purchase brings more customers than the video: 10 to 12 against 7 to 9. The amounts
    // are drawn, so only the ranges and the matching texts can be checked.
    EXPECT_GE(popup.VideoReward(), 7);
    EXPECT_LE(popup.VideoReward(), 9);
    EXPECT_GE(popup.GemsReward(), 10);
    EXPECT_LE(popup.GemsReward(), 12);
    EXPECT_EQ(popup.videoRewardText->text(), std::to_string(popup.VideoReward()) + "\nCustomers");
    EXPECT_EQ(popup.gemsRewardText->text(), std::to_string(popup.GemsReward()) + "\nCustomers");

    k.wallet->SetGemsCount(15);
    EXPECT_TRUE(popup.gemsButton->interactable());
    // The bus is activated by hand, as a grant would do it. With 15 gems in the wallet the gem
    // button could be pressed, so its being disabled can only come from the bus.
    side.bus->gameObject().SetActive(true);
    k.world->StepFrame();
    EXPECT_FALSE(eligible()) << "not drawn while the bus drives";
    EXPECT_FALSE(popup.videoButton->interactable());
    EXPECT_FALSE(popup.gemsButton->interactable()) << "a second grant would overwrite the running count";
    side.bus->gameObject().SetActive(false);
    k.world->StepFrame();
    EXPECT_TRUE(eligible());
    EXPECT_TRUE(popup.gemsButton->interactable());
    popup.gemsButton->onClick.Invoke();
    // The purchase hands its amount to the bus and then sets it going, so the count must match the
    // number the popup displayed.
    EXPECT_EQ(side.bus->customerCount, popup.GemsReward());
    EXPECT_TRUE(side.bus->gameObject().activeSelf());
}

TEST_F(RvSideButtonTest, ThePulsePunchesASecondAfterShowingAndStopsWhenHidden) {
    TwoXProductionSpeed& side = Button<TwoXProductionSpeed>();
    Engine::Transform& t = side.transform();
    side.gameObject().SetActive(true);
    // Timeline since showing: at 0.9 seconds still at rest, at 1.1 in the punch, at 1.45 back at
    // scale 1, and at 2.55 in the second punch.
    k.world->Advance(0.9f);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    k.world->Advance(0.2f);
    EXPECT_NE(t.localScale().x, 1.0f) << "punching";
    k.world->Advance(0.35f);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f) << "back at 1 after the punch and the return";
    k.world->Advance(1.1f);
    EXPECT_NE(t.localScale().x, 1.0f) << "the next punch";
    // Hiding must restore the scale immediately, with no frame in between, or the button would
    // reappear at a size caught in mid-punch.
    side.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f) << "hidden mid-punch, back at rest";
    // Gives a leftover tween time to act: none may be running on the transform, and the scale must
    // still be 1.
    k.world->Advance(0.5f);
    EXPECT_FALSE(Engine::Tweens::IsTweening(t));
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
}

}  // namespace
}  // namespace Game
