#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ftue/FeatureTutorialFrame.h"

#include <optional>
#include <string>

namespace Game {

class CameraFocusPoint;
class CameraTargetMover;
class Customer;
class FTUEManager;
class FoodProductionMachineBuyButton;
enum class ManagerTypes : std::int32_t;

// One machine's unlock tutorial: the customer held at the kiosk turns,
// waves and asks for the new food, the camera goes to the machine's sign and
// the player buys it; some machines then get an earlier machine's manager for
// free, explained by the narrator. The unlocked machine is its only record.
class UnlockAreasFTUE : public Engine::Component {
public:
    static constexpr float FollowZoom = 7.0f;
    static constexpr float WishFirstWait = 1.0f;
    static constexpr float TurnSeconds = 0.5f;
    static constexpr float TurnWait = 1.0f;
    static constexpr float FacingYaw = 135.0f;
    static constexpr float WaveCrossFade = 0.15f;
    static constexpr float BubbleHeight = 4.0f;
    static constexpr float BubbleSeconds = 3.5f;
    static constexpr float BackYaw = 270.0f;
    static constexpr float BackWait = 0.25f;
    static constexpr float HudAgainAfter = 1.5f;

    Engine::Ref<FoodProductionMachineBuyButton> foodProductionMachineBuyButton;
    Engine::Ref<Engine::Button> buyButton;
    Engine::Ref<CameraFocusPoint> areaFocusPoint;
    Engine::Ref<Engine::Transform> buyAreaHandTargetPosition;
    Engine::Ref<Customer> customer;
    Engine::Ref<Engine::Transform> cameraTarget;
    Engine::Ref<CameraTargetMover> cameraTargetMover;
    Engine::Ref<Engine::GameObject> speechBubble;
    Engine::Ref<Engine::Text> demandText;
    std::string demand;
    std::string machineAutoModeText;
    std::string analyticsString;
    FeatureTutorialFrame frame;
    Engine::Ref<FTUEManager> ftueManager;
    bool ftueTriggerred = false;

    void Start() override;

    // Bound to the machine's trigger entry while the sequencer holds the customer.
    void Execute();
    void StartFTUE();
    void AfterPurchasingArea();
    void FinishFTUE();

    // The manager hired for free with this machine, if any; whether the narrator explains it.
    static std::optional<ManagerTypes> FreeManagerFor(std::int32_t foodType);
    static bool Explained(std::int32_t foodType);

private:
    // What the scene builds after the tutorials, found when the tutorial starts.
    void FindParts();
    bool MachineUnlocked() const;
    bool Affordable() const;
    // Lets the held customer order and frees it (a lined-up start that cannot go on).
    void LetCustomerOrder();
    void Decline(const char* why);
    Engine::Routine WishRoutine();
    void ShowSign();
    bool declineLogged_ = false;
};

}  // namespace Game
