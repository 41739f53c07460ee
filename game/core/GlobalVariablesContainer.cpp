/*
 * Serves the scene's shared icons, names and effects by index, and shows, hides or locks the HUD
 * buttons and panels. A food icon lookup turns the type into a list and the saved machine level
 * into a position in that list. Most indexed reads go through one range-checked helper, which logs
 * a bad index and answers with an empty value. The first instance to wake is the shared one until
 * it is destroyed.
 */
#include "game/core/GlobalVariablesContainer.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/core/FoodMachineRecords.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveDatasManager.h"

namespace Game {
namespace {

// Returns by value so that a bad index can be answered with T{}, an empty string or an empty
// reference. With three entries, 0 to 2 are served, while -1 and 3 are logged.
template <class T>
T At(const std::vector<T>& list, std::int32_t index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        Engine::Log::Error(std::string("GlobalVariablesContainer: no ") + what + " at " + std::to_string(index));
        return T{};
    }
    return list[static_cast<std::size_t>(index)];
}

// The three properties change together, so a button hidden here neither responds nor blocks what
// lies behind it. EnableOrDisableActiveHUDButtonsInteractable later relies on the alpha written
// here to tell shown buttons from hidden ones.
void SetShown(Engine::CanvasGroup& group, bool shown) {
    group.SetAlpha(shown ? 1.0f : 0.0f);
    group.SetInteractable(shown);
    group.SetBlocksRaycasts(shown);
}

}  // namespace

void GlobalVariablesContainer::Awake() {
    if (globalVariablesContainer == nullptr) globalVariablesContainer = this;
}

// Only the registered instance clears the pointer, so destroying a duplicate leaves the shared one
// in place.
void GlobalVariablesContainer::OnDestroy() {
    if (globalVariablesContainer == this) globalVariablesContainer = nullptr;
}

const std::vector<std::string>* GlobalVariablesContainer::FoodIconsOf(FoodType type) const {
    // The numeric value of the type is the index, so this order must follow the enum: value 4
    // picks pizzaIcons. The table also needs at least FoodTypeCount entries, because that is the
    // bound tested below.
    const std::vector<std::string>* lists[] = {&burgerIcons, &friesIcons,   &drinksIcons, &donutIcons,  &pizzaIcons,
                                               &burritoIcons, &tacosIcons,  &cokeIcons,   &coffeeIcons, &milshakeIcons};
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < FoodTypeCount ? lists[index] : nullptr;
}

const std::vector<std::string>* GlobalVariablesContainer::MachineIconsOf(FoodType type) const {
    const std::vector<std::string>* lists[] = {&burgerMachineIcons, &friesMachineIcons,   &drinksMachineIcons,
                                               &donutMachineIcons,  &pizzaMachineIcons,   &burritoMachineIcons,
                                               &tacosMachineIcons};
    const auto index = static_cast<std::int32_t>(type);
    // The bound is the number of lists above. Types 7 to 9 have food icons but no machine list, so
    // GetFoodMachineIconWithFoodType answers them with the first burger machine picture.
    return index >= 0 && index < 7 ? lists[index] : nullptr;
}

std::int32_t GlobalVariablesContainer::FoodLevelOf(FoodType type) const {
    SaveDatasManager* save = SaveDatasManager::Instance();
    // Without a save manager, or without a record for the type, level 0 is used, so the icon
    // lookups still pick the first picture of the list.
    if (save == nullptr) return 0;
    const FoodMachineDatasSO* machine = MachineRecordOf(save->allSaveDatas.foodMachineDatas, type);
    return machine ? machine->machineLevel : 0;
}

std::string GlobalVariablesContainer::GetFoodIconWithFoodType(FoodType type) const {
    // The burger fallback is for unknown types only. A known type whose list is too short for the
    // saved level gives an empty string and a log entry: level 3 needs at least four icons.
    if (const auto* icons = FoodIconsOf(type)) return At(*icons, FoodLevelOf(type), "food icon");
    return At(burgerIcons, 0, "burger icon");
}

std::string GlobalVariablesContainer::GetFoodMachineIconWithFoodType(FoodType type) const {
    if (const auto* icons = MachineIconsOf(type)) return At(*icons, FoodLevelOf(type), "machine icon");
    return At(burgerMachineIcons, 0, "burger machine icon");
}

std::string GlobalVariablesContainer::GetAutoProductionMahcineSprite(std::int32_t index) const {
    return At(autoProductionMahcinesIcons, index, "automatic-production picture");
}

std::string GlobalVariablesContainer::GetUnlimitedSupplyMachineSprite(std::int32_t index) const {
    return At(unlimitedSupplyIcons, index, "unlimited-supply picture");
}

std::string GlobalVariablesContainer::GetEmojiState(std::int32_t mood) {
    if (mood >= 0 && static_cast<std::size_t>(mood) < emojiStates.size()) return emojiStates[static_cast<std::size_t>(mood)];
    // Every waiting customer asks, several times: one line is enough.
    if (!warnedNoEmoji_) {
        warnedNoEmoji_ = true;
        Engine::Log::Error("GlobalVariablesContainer: no mood picture at " + std::to_string(mood) + " (" +
                           std::to_string(emojiStates.size()) + " in the scene); moods show no picture");
    }
    return {};
}

Engine::Ref<Engine::Transform> GlobalVariablesContainer::GetRandomExitPoints() const {
    if (customerExitPoints.empty()) return {};
    const auto count = static_cast<std::int32_t>(customerExitPoints.size());
    return customerExitPoints[static_cast<std::size_t>(world().random().Range(0, count))];
}

Engine::Ref<Engine::GameObject> GlobalVariablesContainer::GetFoodTrashByIndex(std::int32_t index) const {
    return At(foodTrash, index, "food trash");
}

std::string GlobalVariablesContainer::GetPlayerPrefsSettingsKeyword(SettingType type) {
    switch (type) {
        case SettingType::haptic: return GameSettings::HapticKey;
        case SettingType::music: return GameSettings::MusicKey;
        // Every type other than haptic and music ends up on the sound key.
        default: return GameSettings::SoundKey;
    }
}

std::string GlobalVariablesContainer::GetMachineName(std::int32_t index) {
    static constexpr const char* names[] = {"Burger", "Fries",   "Chicken", "Donut",  "Pizza",
                                            "Burrito", "Tacos",  "Soda",    "Coffee", "Milkshake"};
    return index >= 0 && index < 10 ? names[index] : "";
}

std::int32_t GlobalVariablesContainer::HudButtonIndex(std::string_view name) {
    for (std::int32_t i = 0; i < HudButtonCount; ++i)
        if (HudButtonNames[static_cast<std::size_t>(i)] == name) return i;
    return 0;
}

void GlobalVariablesContainer::CloseAllPanels(bool keepNotEnoughPopup) {
    if (!keepNotEnoughPopup && notEnoughPopupCanvasPanel) {
        notEnoughPopupCanvasPanel->gameObject().SetActive(false);
        // Alpha drops to zero as well, so a fade-in that starts from the current alpha begins
        // fully transparent when the popup is next activated.
        notEnoughPopupCanvasPanel->SetAlpha(0.0f);
    }
    if (closePanelsButton) closePanelsButton->onClick.Invoke();
    for (const auto& panel : otherCanvasPanels) {
        if (!panel) continue;
        panel->gameObject().SetActive(false);
        panel->SetAlpha(0.0f);
    }
}

void GlobalVariablesContainer::EnableGivenHUDButton(std::string_view buttonName) {
    // The position of the name in HudButtonNames is used directly as the slot in hudButtons, so
    // the scene must fill that list in the same order: "Missions" is slot 5.
    const auto index = static_cast<std::size_t>(HudButtonIndex(buttonName));
    if (index >= hudButtons.size() || !hudButtons[index]) {
        Engine::Log::Error("GlobalVariablesContainer: no HUD button " + std::string(buttonName), name());
        return;
    }
    SetShown(*hudButtons[index], true);
}

void GlobalVariablesContainer::EnableOrDisableHUDButtons(bool enable) {
    for (const auto& button : hudButtons)
        if (button) SetShown(*button, enable);
}

void GlobalVariablesContainer::EnableOrDisableActiveHUDButtonsInteractable(bool enable) {
    for (const auto& button : hudButtons) {
        // Hidden buttons are skipped, because enabling them would let an invisible button take
        // presses. The alpha itself is not changed, so a later call with the opposite value finds
        // the same buttons again.
        if (!button || button->alpha() <= 0.5f) continue;
        button->SetInteractable(enable);
        button->SetBlocksRaycasts(enable);
    }
}

void GlobalVariablesContainer::FadeInOnScreenButtons() {
    if (onScreenButtonsFader) onScreenButtonsFader->FadeInGroup();
}

void GlobalVariablesContainer::FadeOutOnScreenButtons() {
    if (onScreenButtonsFader) onScreenButtonsFader->FadeOutGroup();
}

}  // namespace Game
