#pragma once
#include "engine/core/Ref.h"
#include "game/ftue/FeatureTutorialFrame.h"
#include "game/ftue/steps/TutorialStep.h"

#include <string>

namespace Game {

class CameraTargetMover;
class Customer;
class VipCustomerRvPopup;

// The first VIP: a tutorial VIP placed in the scene walks in, and once seated
// the player taps it and accepts its order with the popup's free button. Its
// key is written by the sequencer at the start.
class VIPCustomerFTUE : public TutorialStep {
public:
    static constexpr const char* DesignEvent = "ftue:p1:ftue_unlock_vip_customers";
    static constexpr float FollowZoom = 11.0f;
    static constexpr float ColliderBackAfter = 1.0f;
    static constexpr float ReCloseAfter = 0.2f;

    std::string introToVIPCustomerText;
    std::string whatToDoText;
    std::string hurryUp;
    Engine::Ref<Customer> vipCustomer;
    Engine::Ref<CameraTargetMover> cameraTargetMover;
    FeatureTutorialFrame frame;

    void Start() override;
    void Execute() override;

    void AfterGettingSeat();
    void ShowFrame();
    void AfterOrdering();
    void AfterIntro();
    void AfterTappingVip();
    void AfterAccepting();
    void TheEnd();

private:
    VipCustomerRvPopup* Popup() const;
    void SetVipTappable(bool tappable);
    void SetPopupButtons(bool tutorial);
    void ReCloseLater();
};

}  // namespace Game
