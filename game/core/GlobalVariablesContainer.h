#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SettingType.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/save/FoodType.h"

namespace Game {

class JunctionSwitcherForDiningConveryorBelt;

// The restaurant scene's registry of shared presentation data and HUD
// controls. Pictures are sprite ids; everything is scene data.
class GlobalVariablesContainer : public Engine::Component {
public:
    static inline GlobalVariablesContainer* globalVariablesContainer = nullptr;
    static GlobalVariablesContainer* Instance() { return globalVariablesContainer; }

    // HUD buttons, indexed as the tutorials name them.
    static constexpr std::int32_t HudButtonCount = 13;
    static constexpr std::array<std::string_view, HudButtonCount> HudButtonNames = {
        "Parking",  "OrderMachine", "DiningArea", "ProductionUpgrades", "StaffsUpgrades", "Missions", "DeliveryUpgrades",
        "SuppliesManagement", "Managers", "Orders", "Marketing", "Research", "Rating"};

    // The layer of the conveyor's slot colliders (0..31).
    std::int32_t arrowsInBeltLayer = 0;
    // The carousel junction that took an item last; empty while none holds one.
    Engine::Ref<JunctionSwitcherForDiningConveryorBelt> junctionSwitcherForDiningConveryorBelt;
    std::vector<std::string> burgerIcons, friesIcons, drinksIcons, donutIcons, pizzaIcons, burritoIcons, tacosIcons,
        cokeIcons, coffeeIcons, milshakeIcons;
    std::vector<std::string> burgerMachineIcons, friesMachineIcons, drinksMachineIcons, donutMachineIcons,
        pizzaMachineIcons, burritoMachineIcons, tacosMachineIcons;
    std::vector<Engine::Ref<Engine::Transform>> customerExitPoints;
    Engine::Ref<Engine::GameObject> trashStinkEffect;
    Engine::Ref<Engine::ParticleSystem> managerSpawnEffect;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect;
    // The group of on-screen buttons that tutorials fade out and in.
    Engine::Ref<CanvasGroupDoFader> onScreenButtonsFader;
    float buttonHoldClickDuration = 0.0f;
    std::vector<std::string> newOrderUICharacterIcons;
    std::vector<std::string> newOrderUICharacterIconsSelectedBGs, newOrderUICharacterIconsUnselectedBGs;
    std::string orderCharacterBg, orderVipCharacterBg;
    Engine::Ref<Engine::Button> closePanelsButton;
    std::vector<Engine::Ref<Engine::CanvasGroup>> hudButtons;
    std::vector<Engine::Ref<Engine::CanvasGroup>> otherCanvasPanels;
    Engine::Ref<Engine::CanvasGroup> notEnoughPopupCanvasPanel;
    std::vector<Engine::Ref<Engine::GameObject>> foodTrash;
    std::vector<std::string> autoProductionMahcinesIcons;
    std::vector<std::string> unlimitedSupplyIcons;
    std::vector<std::string> emojiStates;

    void Awake() override;
    void OnDestroy() override;

    // The icon at the food's current machine level; the first burger icon
    // for types outside 0..9.
    std::string GetFoodIconWithFoodType(FoodType type) const;
    std::string GetFoodMachineIconWithFoodType(FoodType type) const;
    // The machine pictures of food types 0 to 6 by research level; null otherwise.
    const std::vector<std::string>* MachineIconsOf(FoodType type) const;
    std::string GetAutoProductionMahcineSprite(std::int32_t index) const;
    std::string GetUnlimitedSupplyMachineSprite(std::int32_t index) const;
    // The customer mood picture 0 (calm) to 3; empty, logged once per
    // registry, when the scene gives none at that mood.
    std::string GetEmojiState(std::int32_t mood);
    // Empty without exit points.
    Engine::Ref<Engine::Transform> GetRandomExitPoints() const;
    Engine::Ref<Engine::GameObject> GetFoodTrashByIndex(std::int32_t index) const;

    static std::string GetPlayerPrefsSettingsKeyword(SettingType type);
    // "Burger" .. "Milkshake" for 0..9, "" otherwise.
    static std::string GetMachineName(std::int32_t index);
    // Index of a HUD button name; 0 for a name not in the table.
    static std::int32_t HudButtonIndex(std::string_view name);

    // Hides the not-enough popup unless it is to stay, clicks the close
    // button (whose scene binding closes the rest) and hides the other panels.
    void CloseAllPanels(bool keepNotEnoughPopup = false);
    void EnableGivenHUDButton(std::string_view buttonName);
    void EnableOrDisableHUDButtons(bool enable);
    // Only the HUD buttons that are shown (alpha above 0.5).
    void EnableOrDisableActiveHUDButtonsInteractable(bool enable);
    void FadeInOnScreenButtons();
    void FadeOutOnScreenButtons();

private:
    const std::vector<std::string>* FoodIconsOf(FoodType type) const;
    std::int32_t FoodLevelOf(FoodType type) const;
    bool warnedNoEmoji_ = false;
};

}  // namespace Game
