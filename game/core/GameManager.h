#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "game/core/HoldClickableButton.h"

namespace Game {

// The application-level manager of the restaurant: the first-start event, the
// name board, the three global boosts with their HUD timers, saving on every
// pause and on quit, the safe-area offset for the banner and the narrator,
// and stopping every held button when a tutorial takes over. The first one
// lives on across scene loads; a later one destroys its own object.
class GameManager : public Engine::Component {
public:
    static inline GameManager* gameManager = nullptr;
    static GameManager* Instance() { return gameManager; }

    static constexpr float TwoXEarningSeconds = 300.0f;
    static constexpr float TwoXProductionSeconds = 300.0f;
    static constexpr float NoMachineBreakingSeconds = 600.0f;
    static constexpr float SafeAreaOffset = 0.075f;
    static constexpr float SafeAreaTweenSeconds = 0.1f;
    static constexpr int TargetFrameRate = 1000;

    std::vector<Engine::Ref<Engine::RectTransform>> allSafeAreas;
    float safeAreaAnchorMinY = 0.0f;
    float safeAreaAnchorMinYAfterOpeningNarratorPanel = 0.0f;
    bool twoXEarningActive = false;
    bool twoXProductionSpeedActive = false;
    bool noMachineBreaking = false;
    Engine::Ref<Engine::GameObject> twoXEarningIcon;
    Engine::Ref<Engine::GameObject> twoXEarning;
    Engine::Ref<Engine::GameObject> twoXProduction;
    Engine::Ref<Engine::GameObject> noMachineBreakingObj;
    float twoXEarningElapsedTime = 0.0f;
    float twoXProductionSpeedElapsedTime = 0.0f;
    float noMachineBreakElapsedTime = 0.0f;
    Engine::Ref<Engine::Text> twoXEarningTimerText;
    Engine::Ref<Engine::Text> twoXProductionTimerText;
    Engine::Ref<Engine::Text> noMachineBreakingTimerText;
    std::vector<Engine::Ref<HoldClickableButton>> holdClickableButtons;
    Engine::Ref<Engine::GameObject> trash;
    // Run once when the player picks a restaurant name, then cleared.
    std::function<void(std::int32_t)> OnNameSelected;
    Engine::Ref<Engine::GameObject> nameBoard;
    std::array<Engine::Ref<Engine::GameObject>, 2> nameBoards;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void Activate2xEarning();
    void Activate2xProductionSpeed();
    // Finishes a repair in progress on a food machine and refills the broken
    // food machines; machines that were not broken are left alone.
    void ActivateNoMachineBreaking();
    void AdjustUIForBannerAD();
    void AdjustUIForNarrator(bool narratorOpen);
    void ForceStopAllHoldClickButtons();
    void SetRestaurantName(std::int32_t index);
    void GetRestaurantName();
    void SetTimeScaleToOne();
    // Opens the consent-management screen of the consent service and waits
    // for it to close; the result is ignored.
    void ManageConsents();
    // "{0:00}:{1:00}" of whole minutes and the whole seconds left over.
    static std::string FormatTime(float seconds);

private:
    // Waits for the consent-management screen to close; nothing without the consent service.
    static Engine::Task<void> OpenConsentManagement();

    struct Boost {
        bool GameManager::*active;
        float GameManager::*elapsed;
        Engine::Ref<Engine::GameObject> GameManager::*panel;
        Engine::Ref<Engine::Text> GameManager::*timer;
        float length;
        const char* offerName;
    };
    static const std::array<Boost, 3> Boosts;

    void StartBoost(const Boost& boost);
    void TickBoost(const Boost& boost, float dt);
    void HideBoost(const Boost& boost);
    void ShowNameBoard(std::int32_t index);
    void TweenSafeAreas(float offset);
    void SaveNow();
};

}  // namespace Game
