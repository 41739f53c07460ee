/*
 * Lets the player browse the offered drone orders and accept one. SwitchCharacter is the centre:
 * enabling the card and both arrows go through it, and it redraws the button row, the portrait,
 * the reward and the order lines for one index. Ordinary offers are accepted directly, while VIP
 * offers first ask for a reward video, and its answer then runs the ordinary accept path. The
 * offers stay in the save and are read anew at each step.
 */
#include "game/customers/drone/DDNewOrderUIElementsContainer.h"

#include "engine/log/Log.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/customers/drone/DronePortraits.h"
#include "game/customers/drone/NewOrderUICharactersButtons.h"

#include <algorithm>

namespace Game {

void DDNewOrderUIElementsContainer::OnEnable() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!valuesCalculator) valuesCalculator = ValuesCalculator::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    // The index survives a disable, so the card reopens on the offer last shown if it still
    // exists.
    SwitchCharacter(currentOrderIndex);
}

const std::vector<CharacterOrders>& DDNewOrderUIElementsContainer::Offers() {
    // Gives the function something lasting to return by reference when there is no save.
    static const std::vector<CharacterOrders> none;
    const SaveDatasManager* save = saveDatasManager.Get();
    return save ? save->allSaveDatas.droneDeliveryOrder.randomCharacterOrders : none;
}

// Counts the offers the arrows can reach. With 3 buttons and 5 offers it is 3; with no buttons set
// up, all 5 can be reached.
std::int32_t DDNewOrderUIElementsContainer::Shown() {
    const auto offers = static_cast<std::int32_t>(Offers().size());
    const auto buttons = static_cast<std::int32_t>(newOrderUICharactersButtons.size());
    return buttons > 0 ? std::min(buttons, offers) : offers;
}

void DDNewOrderUIElementsContainer::UpdateBottomUIElements() {
    const std::vector<CharacterOrders>& offers = Offers();
    const GlobalVariablesContainer* globals = globalVariablesContainer.Get();
    for (std::size_t k = 0; k < newOrderUICharactersButtons.size(); ++k) {
        NewOrderUICharactersButtons* button = newOrderUICharactersButtons[k].Get();
        if (button == nullptr) continue;
        // Buttons beyond the last offer are hidden: with 2 offers, the third button goes off.
        button->gameObject().SetActive(k < offers.size());
        if (k >= offers.size() || globals == nullptr) continue;
        const CharacterOrders& offer = offers[k];
        const std::int32_t background = offer.vipCharacter ? DroneDeliveryOrderUIManager::VipBackgroundIndex : 0;
        // Every button gets its unselected background here; SwitchCharacter then marks the chosen
        // one.
        DronePortraits::Show(button->characterIcon.Get(), button->characterIconBG.Get(), globals, offer.characterIconIndex,
                             DronePortraits::At(globals->newOrderUICharacterIconsUnselectedBGs, background));
    }
}

void DDNewOrderUIElementsContainer::SwitchCharacter(std::int32_t index) {
    // Must run before the selected background is set below, because it resets all buttons; in the
    // other order the mark would be lost.
    UpdateBottomUIElements();
    OrderLineElements::Clear(instantiatedUIPrefabs);
    const std::vector<CharacterOrders>& offers = Offers();
    // The sign is tested before the cast, since -1 would turn into a huge unsigned value. An empty
    // list is a normal state and logs nothing; in both cases the accept buttons are hidden, so
    // nothing can be accepted.
    if (index < 0 || static_cast<std::size_t>(index) >= offers.size()) {
        if (!offers.empty()) Engine::Log::Warning("Drone delivery: no offer " + std::to_string(index) + " to show", name());
        if (acceptButton) acceptButton->gameObject().SetActive(false);
        if (acceptWithADButton) acceptWithADButton->gameObject().SetActive(false);
        return;
    }
    // Stored only after the range check, so a bad index leaves the last valid one in place.
    currentOrderIndex = index;
    const CharacterOrders offer = offers[static_cast<std::size_t>(index)];
    const GlobalVariablesContainer* globals = globalVariablesContainer.Get();
    const bool vip = offer.vipCharacter;
    const std::int32_t background = vip ? DroneDeliveryOrderUIManager::VipBackgroundIndex : 0;
    DronePortraits::Show(characterIcon.Get(), characterIconBG.Get(), globals, offer.characterIconIndex,
                         DronePortraits::LargeBackground(globals, vip));
    // The row may be shorter than the offer list, so the index is checked against it separately.
    if (static_cast<std::size_t>(index) < newOrderUICharactersButtons.size() && globals != nullptr)
        if (NewOrderUICharactersButtons* button = newOrderUICharactersButtons[static_cast<std::size_t>(index)].Get())
            if (button->characterIconBG)
                button->characterIconBG->SetSprite(DronePortraits::At(globals->newOrderUICharacterIconsSelectedBGs, background));
    // Exactly one way to accept is offered: the plain button for ordinary customers, the video
    // button for VIPs.
    if (acceptButton) acceptButton->gameObject().SetActive(!vip);
    if (acceptWithADButton) acceptWithADButton->gameObject().SetActive(vip);
    DroneDeliveryOrderUIManager* panel = DroneDeliveryOrderUIManager::Instance();
    const float reward = panel ? panel->RewardOf(offer) : 0.0f;
    if (Engine::Text* cash = cashCountText.Get()) cash->SetText("+" + ValuesCalculator::GetFormattedEconomyValue(reward, true));
    Engine::Transform& parent = foodUIsParent ? foodUIsParent->transform() : transform();
    for (const FoodOrder& line : offer.orders.foodOrders)
        OrderLineElements::Add(instantiatedUIPrefabs, orderUIToInstantiate.Get(), parent, line.foodType,
                               std::to_string(line.foodCount), globals);
}

void DDNewOrderUIElementsContainer::RightArrowClicked() {
    const std::int32_t count = Shown();
    // Wraps at the end: with 3 offers, index 2 goes to 0. With none, the arrow does nothing.
    if (count > 0) SwitchCharacter(currentOrderIndex + 1 >= count ? 0 : currentOrderIndex + 1);
}

void DDNewOrderUIElementsContainer::LeftArrowClicked() {
    const std::int32_t count = Shown();
    // Wraps the other way: with 3 offers, index 0 goes to 2.
    if (count > 0) SwitchCharacter(currentOrderIndex <= 0 ? count - 1 : currentOrderIndex - 1);
}

void DDNewOrderUIElementsContainer::AcceptButtonClicked() {
    const std::vector<CharacterOrders>& offers = Offers();
    // Checked again at the click, because the list in the save may have changed since the card was
    // drawn. The panel gets its own copy, so changing the list while accepting cannot affect the
    // order passed in.
    if (currentOrderIndex >= 0 && static_cast<std::size_t>(currentOrderIndex) < offers.size())
        if (DroneDeliveryOrderUIManager* panel = DroneDeliveryOrderUIManager::Instance())
            panel->AcceptOrderClicked(CharacterOrders(offers[static_cast<std::size_t>(currentOrderIndex)]));
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

void DDNewOrderUIElementsContainer::AcceptWithAdButtonClicked() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
    // The answer may arrive after this card is destroyed, so the callback holds a Ref and tests it
    // before use.
    Engine::Ref<DDNewOrderUIElementsContainer> self(*this);
    const auto answer = [self](bool watched) {
        if (self) self->OnAdSuccessfullyWatched(watched);
    };
    // With no video provider set, the answer is an immediate no, which leads to the not-available
    // pop-up.
    if (showRewardAd) showRewardAd(answer);
    else answer(false);
}

void DDNewOrderUIElementsContainer::OnAdSuccessfullyWatched(bool watched) {
    if (watched) {
        // From here a watched video counts as a normal accept, so both kinds of offer share one
        // path.
        AcceptButtonClicked();
        GameAnalyticsController::NewDesignEvent(world(), "rv:drone_delivery_vip_customer");
    } else {
        // The pop-up appears at the video button, or at the card itself if there is no such
        // button.
        const Engine::Vector3 at = acceptWithADButton ? acceptWithADButton->transform().position() : transform().position();
        if (NotEnoughMoneyPopUpManager* popups = NotEnoughMoneyPopUpManager::Instance()) popups->ShowRVNotAvailablePopUp(at);
    }
    // The card closes after either answer, which also removes it from view when the video was not
    // watched.
    gameObject().SetActive(false);
}

}  // namespace Game
