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

// The customer area's calls into the kit, the boot services and the
// tutorials, each safe without its service in the scene.
class CustomerHooks {
public:
    static bool PointerOverUI();
    // The camera's tap rule; false without a camera mover.
    static bool CameraCountsTap();
    static void PlayLightVibration();
    // The kiosk's upgrade panel, through the mission navigation.
    static void OpenOrderMachinePanel();
    // A reward label from the named pool at `position`, unrotated.
    static void ShowFloatingText(std::string_view pool, Engine::Vector3 position, const std::string& text);
    // Back to its generic pool; an object no pool takes only leaves play.
    static void ReleaseToPool(int poolType, Engine::GameObject& object);
    static void OpenVipCustomerRvPopup(Customer& customer);
    // True when the machine-unlock tutorial takes the customer at the kiosk.
    static bool MachineUnlockTutorialTakes(CustomerMover& mover);
    static void CheckForFTUETrigger();
    static bool SfxOn();
    // A random exit point of the scene registry; false without one.
    static bool RandomExitPoint(Engine::Vector3& point);

    static void KillTweens(Engine::World& world, const Engine::Object& target);
};

}  // namespace Game
