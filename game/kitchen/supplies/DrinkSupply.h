#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/kit/UiGlowController.h"
#include "game/core/save/FoodSupplies.h"

#include <cstdint>

namespace Game {

// The tank beside a drink machine: its count is the machine's saved stock,
// every drink takes one unit, its mesh shows how empty it is and a tanker
// refills it at the pumping point. For 300 s it can run unlimited.
class DrinkSupply : public Engine::Component {
public:
    static constexpr float UNLIMITED_SUPPLY_MAX_TIME = 300.0f;
    static constexpr std::int32_t FirstDrinkIndex = 7;
    static constexpr std::int32_t FreeStartCount = 3;
    static constexpr std::int32_t TopUpAtOrBelow = 5;
    static constexpr std::int32_t TopUpCount = 10;
    static constexpr float OfferBackSeconds = 5.0f;
    // Blend shape 1 is the tank's emptiness: 0 full, 100 empty.
    static constexpr int EmptinessShape = 1;
    static constexpr std::int32_t FullFrom = 20;
    static constexpr float EmptinessPerUnit = 5.0f;

    // Shared by the tanks, raised with the drink type at every refresh.
    static inline Engine::Event<std::int32_t> OnStackEmpty;
    static inline Engine::Event<std::int32_t> OnGetSupply;

    // --- scene values ---
    std::int32_t foodStackIndex = FirstDrinkIndex;
    Engine::Ref<Engine::GameObject> supplyCountCanvas;
    Engine::Ref<UiGlowController> uiGlowController;
    Engine::Ref<Engine::Button> supplyButton;
    Engine::Ref<Engine::Image> supplyLeftIcon;
    Engine::Ref<Engine::Text> supplyLeftCountText;
    Engine::Ref<Engine::Text> infiniteSuppliesText;
    Engine::Ref<Engine::GameObject> unlimitedRvCanvas;
    Engine::Ref<Engine::Button> unlimitedRvButton;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::GameObject> timerParent;
    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    Engine::Ref<Engine::GameObject> exclamationMark;

    // --- state ---
    bool isStackFilling = false;
    bool unlimitedSupply = false;
    Engine::RoutineHandle unilimitedSupplyCoroutine;

    void Start() override;

    // The saved count; a negative stored value reads 0.
    std::int32_t Count() const;
    void IncreaseSupplyCount(std::int32_t newCount);
    void UpdateSupplyLeftCount(std::int32_t currentSupplyCount);
    void GotSupply(std::int32_t supplyCount);
    void ActivateUnlimtedSupply();
    void MakeSupplyWorldCanvasInteractable();
    void OpenRvPopUpUi();
    void CheckForOpenSupplyPanel();
    // The alarm is on: the last refresh found the tank empty.
    bool Alarming() const { return alarming_; }

private:
    FoodSupplies* Record() const;
    void StopPulse();
    Engine::Routine ActivateUnlimitedSupplyForCentrainTime();

    bool alarming_ = false;
    bool warnedNoRecord_ = false;
    bool warnedNegative_ = false;
};

}  // namespace Game
