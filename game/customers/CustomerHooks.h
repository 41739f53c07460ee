#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>

namespace Game {

class Customer;
class CustomerMover;

// The few calls of the customer area into game services that other areas are
// still building. Each says what it becomes; keep this list short.
class CustomerHooks {
public:
    // wired when game-kit lands: PointerOverUIChecker.IsPointerOverUIElement.
    static bool PointerOverUI(Engine::World& world);
    // wired when game-kit lands: CameraMover's tap rule.
    static bool CameraCountsTap();
    // wired when game-boot lands: HapticManager.PlayLightViberation.
    static void PlayLightVibration();
    // wired when the missions land: MissionInfoFocus.OpenOrderMachinePanel.
    static void OpenOrderMachinePanel();
    // wired when game-kit lands: a text from the named pool at `position`.
    static void ShowFloatingText(Engine::World& world, std::string_view pool, Engine::Vector3 position, const std::string& text);
    // wired when game-kit lands: GenericObjectPooling.ReleseObject.
    static void ReleaseToPool(int poolType, Engine::GameObject& object);

    // wired when game-boot lands: RvManager.OpenVipCustomerRvPopup.
    static void OpenVipCustomerRvPopup(Customer& customer);

    // wired when game-boot lands: FTUEManager.CheckForMachineUnlockTargetCustomer
    // and TriggerMachineUnlockFTUE; true when the tutorial holds the customer.
    static bool MachineUnlockTutorialTakes(CustomerMover& mover);
    // wired when game-boot lands: FTUEManager.CheckForFTUETrigger.
    static void CheckForFTUETrigger();
    // wired when game-boot lands: AudioManager.sfxOn.
    static bool SfxOn();

    static void KillTweens(Engine::World& world, const Engine::Object& target);
};

}  // namespace Game
