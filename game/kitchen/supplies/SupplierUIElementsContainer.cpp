/*
 * Runs one offer row: it displays a load and its price, keeps the buttons in step with the wallet
 * and the truck, and turns a click into a call for the truck. UpdateUIElements stores the index,
 * count and price that the later checks and purchases read. While the row is enabled, a change of
 * cash or gems refreshes the buttons. The click handlers check the truck again, because a button's
 * state may be older than the truck's.
 */
#include "game/kitchen/supplies/SupplierUIElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/UISFXClips.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"

#include <algorithm>
#include <cctype>

namespace Game {
namespace {

void PlaySupplyUnlock() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

}  // namespace

EconomyManager* SupplierUIElementsContainer::Wallet() const {
    // An assigned manager wins; the shared instance serves rows without one.
    return economyManager ? economyManager.Get() : EconomyManager::Instance();
}

bool SupplierUIElementsContainer::TruckOut() const {
    const SuppliesManagementManager* manager = SuppliesManagementManager::Instance();
    // A missing manager counts as a truck that is out, which closes every way of buying.
    return !manager || !manager->CanCallSupplyTruck(supplyIndex, supplyCount);
}

bool SupplierUIElementsContainer::Purchase() const {
    SuppliesManagementManager* manager = SuppliesManagementManager::Instance();
    return manager && manager->CallSupplyTruck(supplyIndex, supplyCount);
}

// The row passes its supply index as the machine index. For a machine named "Pizza" the prefix
// "rv:" gives "rv:supplies_pizza".
std::string SupplierUIElementsContainer::SupplyEventName(const std::string& prefix, std::int32_t machineIndex) {
    std::string machine = GlobalVariablesContainer::GetMachineName(machineIndex);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(machine.begin(), machine.end(), machine.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return prefix + "supplies_" + machine;
}

void SupplierUIElementsContainer::OnEnable() {
    if (EconomyManager* wallet = Wallet()) {
        cashChanged_ = wallet->OnCashCountChanged.Subscribe([this] { SwitchButtonInteractable(); });
        gemsChanged_ = wallet->OnGemsChanged.Subscribe([this] { SwitchButtonInteractable(); });
    }
    // Balances may have changed while the row was disabled and unsubscribed, so the buttons are
    // set once here.
    SwitchButtonInteractable();
}

void SupplierUIElementsContainer::OnDisable() {
    cashChanged_.Reset();
    gemsChanged_.Reset();
}

void SupplierUIElementsContainer::UpdateUIElements(std::int32_t index, const Supply& offer, std::string_view icon,
                                                   const std::string& foodName) {
    // These three are stored before the refresh at the end, which compares the wallet and asks the
    // truck with them.
    supplyIndex = index;
    supplyCount = offer.supplyCount;
    costOfThisButton = offer.price;
    if (foodIconImage) foodIconImage->SetSprite(icon);
    // Written in place: the panel fills these rows each time it opens.
    if (foodQuantityText)
        foodQuantityText->EditText([&](std::string& text) {
            text.assign(std::to_string(offer.supplyCount));
            text += ' ';
            // Marks where the name begins, so that only the appended part is upper-cased; after
            // "30 " it is 3.
            const std::size_t name = text.size();
            text += foodName;
            std::transform(text.begin() + static_cast<std::ptrdiff_t>(name), text.end(), text.begin() + static_cast<std::ptrdiff_t>(name),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        });
    if (costText) costText->SetText(std::to_string(offer.price));
    if (perPiecePriceText)
        perPiecePriceText->EditText([&](std::string& text) {
            text.assign("Per piece price: $");
            // Integer division drops the fraction: a price of 100 for 30 items shows 3. A count of
            // 0 shows 0 instead of dividing by zero.
            text += std::to_string(offer.supplyCount != 0 ? offer.price / offer.supplyCount : 0);
        });
    SwitchButtonInteractable();
}

void SupplierUIElementsContainer::SwitchButtonInteractable() {
    const EconomyManager* wallet = Wallet();
    const bool free = !TruckOut();
    // Having exactly the price is enough. Without a wallet the two paid buttons stay off, while
    // the video button depends on the truck alone.
    if (buyButton) buyButton->SetInteractable(free && wallet && wallet->CashCount() >= costOfThisButton);
    if (acceptWithDiamondButton) acceptWithDiamondButton->SetInteractable(free && wallet && wallet->GemsCount() >= diamondCost);
    if (acceptWithADButton) acceptWithADButton->SetInteractable(free);
}

void SupplierUIElementsContainer::SwitchRvAndDiamondButton(bool diamond) {
    if (acceptWithDiamondButton) acceptWithDiamondButton->gameObject().SetActive(diamond);
    if (acceptWithADButton) acceptWithADButton->gameObject().SetActive(!diamond);
}

void SupplierUIElementsContainer::AcceptButtonClicked() {
    EconomyManager* wallet = Wallet();
    // Asked before the cash is taken, with the same test that CallSupplyTruck applies, so the
    // player does not pay for a load the truck would refuse.
    if (TruckOut()) {
        Engine::Log::Info("Supplies: the truck is out or the offer is empty; nothing bought", name());
    } else if (wallet && wallet->CashCount() >= costOfThisButton) {
        wallet->ReduceCash(costOfThisButton);
        Purchase();
    }
    PlaySupplyUnlock();
}

void SupplierUIElementsContainer::AcceptWithADButtonClicked() {
    if (TruckOut()) {
        Engine::Log::Info("Supplies: the truck is out; no video asked", name());
        return;
    }
    // The answer may come after the row is gone, so the callback holds a Ref and does nothing if
    // the row no longer exists.
    Engine::Ref<SupplierUIElementsContainer> self(*this);
    auto answer = [self](bool watched) {
        if (SupplierUIElementsContainer* row = self.Get()) row->OnAdSuccessfullyWatched(watched);
    };
    // With no ad hook set, the click is answered like an unwatched video, which leads to the
    // pop-up.
    if (showRewardAd)
        showRewardAd(std::move(answer));
    else
        answer(false);
}

void SupplierUIElementsContainer::OnAdSuccessfullyWatched(bool watched) {
    if (!watched) {
        if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance())
            popup->ShowRVNotAvailablePopUp(acceptWithADButton ? acceptWithADButton->transform().position()
                                                              : transform().position());
        return;
    }
    // The truck is checked anew after the video, and only an accepted call gets the sound and the
    // event.
    if (!Purchase()) return;
    PlaySupplyUnlock();
    GameAnalyticsController::NewDesignEvent(world(), SupplyEventName("rv:", supplyIndex));
}

void SupplierUIElementsContainer::AcceptWirhDiamondButtonClicked() {
    EconomyManager* wallet = Wallet();
    if (TruckOut()) {
        Engine::Log::Info("Supplies: the truck is out or the offer is empty; nothing bought", name());
    } else if (wallet && wallet->GemsCount() >= diamondCost) {
        wallet->ReduceGems(diamondCost);
        Purchase();
        GameAnalyticsController::NewDesignEvent(world(), SupplyEventName("gems:", supplyIndex));
    }
    PlaySupplyUnlock();
}

}  // namespace Game
