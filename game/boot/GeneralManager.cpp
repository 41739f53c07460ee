/*
 * Asks the platform which kind of connection it reports and sends no request itself, so true does
 * not prove that a server answers.
 */
#include "game/boot/GeneralManager.h"

#include "engine/core/World.h"
#include "platform/device/ApplicationInfo.h"

namespace Game {

bool GeneralManager::CheckInternetConnection(Engine::World& world) {
    using Reachability = Platform::ApplicationInfo::NetworkReachability;
    const Reachability reach = world.GetSystem<Platform::ApplicationInfo>().internetReachability();
    return reach == Reachability::ViaCarrierDataNetwork || reach == Reachability::ViaLocalAreaNetwork;
}

}  // namespace Game
