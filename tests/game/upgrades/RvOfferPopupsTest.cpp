/*
 * Puts seven offer popups of a launched restaurant through one script: no video, an unanswered and
 * then cancelled video, a watched one, a repeated answer and, where the offer has a price, a
 * purchase for gems. A table says per offer how to open it, how to measure its grant and how to
 * undo it, so a single loop serves them all. Analytics events are counted beside the measured
 * state. The steps of a pass build on each other, because the baseline `before` carries over from
 * one to the next.
 */
#include "game/upgrades/rv/RvPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/customers/ParkingManager.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/upgrades/rv/AddParkingSlotRv.h"
#include "game/upgrades/rv/AddSeatRV.h"
#include "game/upgrades/rv/AutoProductionRvPopup.h"
#include "game/upgrades/rv/GetCustomersPopUp.h"
#include "game/upgrades/rv/MysteriousInvestorPopUp.h"
#include "game/upgrades/rv/RvManager.h"
#include "game/upgrades/rv/UnlimitedPackagingSuppliesPopUp.h"
#include "game/upgrades/rv/UnlimitedSuppliesPopUp.h"
#include "tests/game/kitchen/KitchenWorld.h"
#include "tests/game/upgrades/RvAds.h"
#include "tests/support/FloatingMessages.h"
#include "tests/support/GameAnalyticsEvents.h"

namespace Game {
namespace {

using PopupAdsMode = Testing::RvAds::Mode;

// The scene's offer popups in the real restaurant, against the simulated ads.
class RvOfferPopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        k.SetFlag("MissionFTUEDone");  // the supply stacks are out
        k.Launch();
        k.world->Advance(0.6f);
        rv = RvManager::Instance();
        rv->StopAllRoutines();  // no scheduled offer in between
        ads = std::make_unique<Testing::RvAds>(*k.world);
        messages = std::make_unique<TestSupport::FloatingMessages>(*k.world);
    }
    // Shows a popup by activating its object directly, for the two offers in the table that are
    // not opened through an RvManager method. It takes a non-const Ref, so callers need a named
    // one to pass.
    template <class Popup>
    Popup& Open(Engine::Ref<Engine::GameObject>& object) {
        object->SetActive(true);
        return *object->GetComponent<Popup>();
    }
    // Counts over all events the world has accepted so far, with no reset between steps, so the
    // checks compare running totals and not increases.
    int Events(const std::string& id) {
        int count = 0;
        for (const auto& e : ::Testing::AcceptedGameAnalyticsEvents(*k.world)) count += e.eventId == id;
        return count;
    }
    void Mode(PopupAdsMode mode) { ads->SetMode(mode); }

    // Declared first so that it is destroyed last: members go in reverse order, and both the ads
    // and the messages are built on this world.
    Testing::KitchenWorld k;
    RvManager* rv = nullptr;
    std::unique_ptr<Testing::RvAds> ads;  // stopped before the world goes
    std::unique_ptr<TestSupport::FloatingMessages> messages;
};

// Each offer by how its video answers (none ready, not yet or cancelled,
// watched, watched and answered twice) and bought for gems.
TEST_F(RvOfferPopupsTest, EachOfferGrantsOnceForAWatchedVideoOrItsGems) {
    k.save->totalFoodProduced = 1000000;  // an investor's reward no customer's payment comes near
    FoodSupplyStack& burgerStack = *SuppliesManagementManager::Instance()->Stack(0);
    StorageRoomManager& storage = *StorageRoomManager::Instance;
    FoodProductionMachineButton& burgerButton =
        *FoodProductionManager::Instance()->Machine(FoodType::Burger)->foodProductionMachineButton;
    BusController& bus = *k.world->FindObjectOfType<BusController>(true);
    // A named Ref to the popup's object, because Open binds to an lvalue. The table's lambdas
    // capture it by reference, so it has to outlive the loop.
    Engine::Ref<Engine::GameObject> busPopupRef(k.world->FindObjectOfType<GetCustomersPopUp>(true)->gameObject());

    const struct {
        // Does double duty: it must equal the popup's OfferName, and it is the tail of both event
        // ids, "rv:" for a video and "gems:" for a purchase.
        const char* name;
        std::function<RvPopup&()> open;
        // Grows by at least `step` with each grant; `reset` makes the offer grantable again.
        std::function<double()> measure;
        // A threshold instead of an exact amount, since cash also grows from paying customers. For
        // the investor it is 1000000 pieces of food times 25, which is 25000000; the flags and
        // unlock counts move by 1.
        double step;
        std::function<void()> reset;
        std::int64_t price;  // 0: video only
        // True for the auto production offer alone: its popup goes away as soon as a video is
        // asked for, even when none is ready, while the others stay open until a grant or the
        // close button.
        bool fadesOnAsk;
    } cases[] = {
        {"hire_tempmanager_burger",
         [&]() -> RvPopup& {
             rv->OpenAutoProductionRvPopup(0);
             return *rv->autoProductionRvPopup->GetComponent<RvPopup>();
         },
         [&] { return burgerButton.autoProductionTemporary ? 1.0 : 0.0; }, 1.0,
         [&] { burgerButton.autoProductionTemporary = false; }, 15, true},
        {"unlimitedsupplies_burger",
         [&]() -> RvPopup& {
             rv->OpenUnlimitedSupplyRvPopup(0);
             return *rv->unlimitedSuppliesPopUp->GetComponent<RvPopup>();
         },
         [&] { return burgerStack.unlimitedSupply ? 1.0 : 0.0; }, 1.0, [&] { burgerStack.unlimitedSupply = false; }, 20, false},
        {"unlimitedsupplies_packagingmaterial",
         [&]() -> RvPopup& { return Open<UnlimitedPackagingSuppliesPopUp>(rv->unlimitedPackagingSupplyPopup); },
         [&] { return storage.isUnlimitedSupplyActive ? 1.0 : 0.0; }, 1.0, [&] { storage.isUnlimitedSupplyActive = false; },
         20, false},
        {"mysterious_investor",
         [&]() -> RvPopup& {
             rv->OpenMysteriousInvestorPopup();
             return *rv->mysteriousInvestorRvPopup->GetComponent<RvPopup>();
         },
         [&] { return k.wallet->CashCount(); }, 25000000.0, [] {}, 15, false},
        {"get_customers", [&]() -> RvPopup& { return Open<GetCustomersPopUp>(busPopupRef); },
         [&] { return bus.gameObject().activeSelf() ? 1.0 : 0.0; }, 1.0, [&] { bus.gameObject().SetActive(false); }, 15,
         false},
        {"add_seats",
         [&]() -> RvPopup& {
             rv->OpenAddSeatRVPopUp();
             return *rv->addSeatRVPopUp->GetComponent<RvPopup>();
         },
         [&] { return double(k.save->seatsSaveData.seatUnlockedCount); }, 1.0, [] {}, 0, false},
        {"add_parking_slot",
         [&]() -> RvPopup& {
             rv->OpenAddParkingSlotRvPopup();
             return *rv->addParkingSlotRvPopUp->GetComponent<RvPopup>();
         },
         [&] { return double(ParkingManager::Instance()->spotUnlockedCount); }, 1.0, [] {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string rvEvent = std::string("rv:") + c.name;
        // Shown for a frame, as a player sees it before a press.
        auto open = [&]() -> RvPopup& {
            RvPopup& shown = c.open();
            k.world->StepFrame();
            return shown;
        };

        Mode(PopupAdsMode::None);
        RvPopup* popup = &open();
        EXPECT_EQ(popup->OfferName(), c.name);
        // Stays the baseline through the no-video, unanswered and cancelled steps, so a grant
        // leaking out of any of them would show up in the next comparison.
        double before = c.measure();
        popup->videoButton->onClick.Invoke();
        k.world->StepFrame();
        EXPECT_EQ(messages->Shown(), "AD Not Available!");
        k.world->Advance(0.3f);
        EXPECT_EQ(popup->gameObject().activeSelf(), !c.fadesOnAsk) << "no video keeps a popup open";
        EXPECT_LT(c.measure() - before, c.step);

        Mode(PopupAdsMode::Manual);
        // Popups that stayed open after the missing video are simply opened again here, while the
        // auto production one really comes back from hidden.
        popup = &open();
        popup->videoButton->onClick.Invoke();
        k.world->Advance(5.0f);
        EXPECT_EQ(popup->gameObject().activeSelf(), !c.fadesOnAsk) << "an unanswered video changes nothing";
        EXPECT_LT(c.measure() - before, c.step);
        popup->closeButton->onClick.Invoke();
        k.world->Advance(0.3f);
        EXPECT_FALSE(popup->gameObject().activeSelf()) << "the close button fades it out";
        // The request outlives the popup: it is still pending after the close button has hidden
        // it, and only now gets its answer.
        ASSERT_TRUE(ads->Cancel());
        k.world->Advance(0.5f);
        EXPECT_LT(c.measure() - before, c.step) << "a cancelled video";

        popup = &open();
        popup->videoButton->onClick.Invoke();
        k.world->Advance(0.5f);
        // Asking alone must not log anything; the event belongs to the grant. Ids differ per
        // offer, so earlier rows cannot disturb the count.
        EXPECT_EQ(Events(rvEvent), 0);
        ASSERT_TRUE(ads->Watch());
        k.world->Advance(0.5f);
        EXPECT_GE(c.measure() - before, c.step);
        EXPECT_EQ(Events(rvEvent), 1);
        EXPECT_FALSE(popup->gameObject().activeSelf()) << "faded out after the grant";
        c.reset();
        // Taken again after the reset. A flag is back at 0, so a second grant would lift it to 1,
        // while offers with an empty reset, such as seats, just continue from their new count.
        before = c.measure();
        Testing::RvAds::AnswerAgain();
        EXPECT_LT(c.measure() - before, c.step) << "a second answer grants nothing";
        EXPECT_EQ(Events(rvEvent), 1);

        if (c.price == 0) {
            EXPECT_FALSE(popup->gemsButton) << "video only";
            continue;
        }
        // One gem short first: with a price of 15 the wallet holds 14 and the button is disabled,
        // one more gem enables it without reopening, and the purchase leaves exactly 0.
        k.wallet->SetGemsCount(c.price - 1);
        popup = &open();
        EXPECT_FALSE(popup->gemsButton->interactable());
        k.wallet->IncreaseGems(1);
        EXPECT_TRUE(popup->gemsButton->interactable()) << "follows the wallet while shown";
        popup->gemsButton->onClick.Invoke();
        EXPECT_EQ(k.wallet->GemsCount(), 0);
        EXPECT_GE(c.measure() - before, c.step);
        EXPECT_EQ(Events(std::string("gems:") + c.name), 1);
        k.world->Advance(0.3f);
        EXPECT_FALSE(popup->gameObject().activeSelf());
        // The purchase left the button disabled at 0 gems. Refilling the full price would enable
        // it again if the hidden popup were still listening to the wallet.
        k.wallet->IncreaseGems(c.price);
        EXPECT_FALSE(popup->gemsButton->interactable()) << "no longer following once faded out";
        c.reset();
    }
}

}  // namespace
}  // namespace Game
