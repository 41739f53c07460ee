/*
 * Offers a bus of customers whose size is drawn anew at each show, separately for video and gems.
 * Both ways to pay are closed while the bus drives, and Grant hands the bus its count and starts
 * it.
 */
#include "game/upgrades/rv/GetCustomersPopUp.h"

#include <string>

#include "engine/core/World.h"

namespace Game {

void GetCustomersPopUp::OnEnable() {
    videoReward_ = world().random().Range(7, 10);
    gemsReward_ = world().random().Range(10, 13);
    if (Engine::Text* text = videoRewardText.Get()) text->SetText(std::to_string(videoReward_) + "\nCustomers");
    if (Engine::Text* text = gemsRewardText.Get()) text->SetText(std::to_string(gemsReward_) + "\nCustomers");
    RvPopup::OnEnable();
    // Sets the buttons at once instead of leaving them stale until the next frame.
    Update();
}

// A second grant while the bus drives would overwrite its running count.
void GetCustomersPopUp::Update() {
    if (Engine::Button* button = videoButton.Get()) button->SetInteractable(!BusDriving());
    RefreshGemsButton();
}

bool GetCustomersPopUp::BusDriving() const {
    const BusController* driving = bus.Get();
    return driving != nullptr && driving->Driving();
}

bool GetCustomersPopUp::GemsAffordable() const { return !BusDriving() && RvPopup::GemsAffordable(); }

void GetCustomersPopUp::Grant() {
    BusController* driving = bus.Get();
    if (driving == nullptr || driving->Driving()) return;
    // The count goes in before activation, which starts the trip that reads it.
    driving->customerCount = paidWithGems_ ? gemsReward_ : videoReward_;
    driving->gameObject().SetActive(true);
}

}  // namespace Game
