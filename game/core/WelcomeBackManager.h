#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game {

class CanvasGroupDoFader;
class FoodProductionMachine;

// The welcome-back panel: when the player returns after two minutes or
// more, it shows how long the restaurant was closed and what the running
// machines earned meanwhile (capped at two hours), and pays one claim:
// the plain amount, three times after a video, or five times for gems.
class WelcomeBackManager : public Engine::Component {
public:
    static inline WelcomeBackManager* welcomeBackManager = nullptr;
    static WelcomeBackManager* Instance() { return welcomeBackManager; }

    static constexpr double MaxOfflineSeconds = 7200.0;
    static constexpr double MinOfflineSeconds = 120.0;
    static constexpr float StartDelay = 1.5f;
    static constexpr float TutorialPollSeconds = 5.0f;
    static constexpr float OfflineRewardDivisor = 100.0f;
    static constexpr double MinReward = 10.0;
    static constexpr double MaxReward = 1e18;

    // --- scene values ---
    Engine::Ref<CanvasGroupDoFader> canvasGroupDoFader;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Text> youEarnedText;
    Engine::Ref<Engine::Image> fillBar;
    std::vector<Engine::Ref<FoodProductionMachine>> productionMachines;
    std::int32_t rewardCashAmount = 0;
    Engine::Ref<Engine::Transform> effectPos;
    Engine::Ref<Engine::Button> gemsButton;
    // The plain and video claims, for whoever presses them (the runner's autoplay).
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<Engine::Button> videoClaimButton;
    Engine::Ref<Engine::Text> claim3xText;
    Engine::Ref<Engine::Text> claim5xText;
    std::int32_t gemsCost = 15;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Seconds since the close time read when the manager registered; 0 when
    // there is none, it cannot be read or it lies ahead; at most two hours.
    double TimeDifference() const;
    void CheckIfNeedToShowWelcomeBackScreen();
    void OpenOrCloseWelcomeBackPanel(bool open);
    // The panel is on screen with its reward unclaimed.
    bool PanelOpen() const;
    void UpdateUIs();
    // What the active machines earn producing for `seconds`, divided by
    // `divisor`, within 10 and 10^18.
    double CalculateRewardAmount(float seconds, float divisor);
    void GetRewardAmount(float seconds, float divisor);
    static std::string FormatTime(float seconds);

    void Claim1xButtonClicked();
    void Claim2XButtonClicked();
    void Claim3XButtonClicked();
    void PlayUIParticleEffect(double cash);

private:
    Engine::Routine CheckAtStart();
    // Closes the panel with the sound and effect of a paid claim.
    void Paid(double cash);

    std::string closeTime_;
    // The open panel was paid: a second claim (a video ending after a plain
    // claim) pays nothing.
    bool claimed_ = true;
    std::set<const FoodProductionMachine*> skippedMachines_;
};

}  // namespace Game
