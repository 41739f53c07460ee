#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/IExclamationOrUpgradeMark.h"
#include "game/core/save/FoodType.h"

#include <cstdint>
#include <string>

namespace Game {

class FoodResearchManager;
struct FoodMachineDatasSO;

// One research row: the machine's level now and next, the chef's-hat price,
// and research for hats or a rewarded video. It also tells the HUD whether
// a first research is affordable.
class FoodProductionMachineUpgradeButtonUI : public Engine::Component, public IExclamationOrUpgradeMark {
public:
    static constexpr std::int32_t MaxResearchLevel = 2;
    static constexpr const char* ResearchEventPrefix = "rv:research_";

    Engine::Ref<Engine::Text> machineNameText;
    Engine::Ref<Engine::Text> fromLevelText;
    Engine::Ref<Engine::Text> toLevelText;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::Image> fromMachineIcon;
    Engine::Ref<Engine::Image> toMachineIcon;
    Engine::Ref<Engine::Button> buyButton;
    Engine::Ref<Engine::Button> rvButton;
    std::int32_t costOfThisButton = 0;
    // The panel that rebuilds its rows once a machine is maxed.
    Engine::Ref<FoodResearchManager> foodResearchManager;
    // Only answers the HUD-mark question: no refresh, no balance following.
    bool costCalculator = false;
    // The machine whose record this row shows (set by the panel) and whose mark it answers.
    FoodType foodTypeOfThisUI = FoodType::Burger;

    FoodProductionMachineUpgradeButtonUI() = default;
    // Rows are copied from the panel's templates; subscriptions stay behind.
    FoodProductionMachineUpgradeButtonUI(const FoodProductionMachineUpgradeButtonUI& other)
        : Component(other),
          machineNameText(other.machineNameText),
          fromLevelText(other.fromLevelText),
          toLevelText(other.toLevelText),
          costText(other.costText),
          fromMachineIcon(other.fromMachineIcon),
          toMachineIcon(other.toMachineIcon),
          buyButton(other.buyButton),
          rvButton(other.rvButton),
          costOfThisButton(other.costOfThisButton),
          foodResearchManager(other.foodResearchManager),
          costCalculator(other.costCalculator),
          foodTypeOfThisUI(other.foodTypeOfThisUI) {}

    void OnEnable() override;
    void OnDisable() override;

    void UpdateUIElements();
    void SwitchButtonInteractable();
    void BuyButtonClicked();
    void ResearchWithADButtonClicked();
    void OnAdSuccessfullyWatched(bool adAvailable);
    bool CheckIfNeedToShowMark() override;
    std::string GetMachineIconsWithLevelAndFoodType(std::int32_t level) const;

    // "burger", "fries", "soda" (type 2 reports the soda), ... ; "" for drinks.
    static std::string ResearchName(FoodType type);

private:
    FoodMachineDatasSO* Record() const;
    void Research();
    Engine::Subscription hats_;
    Engine::Subscription buyClick_;
    Engine::Subscription rvClick_;
};

}  // namespace Game
