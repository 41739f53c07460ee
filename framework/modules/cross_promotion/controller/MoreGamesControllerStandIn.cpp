/*
 * Changes the flag before calling the hook, so a hook that asks IsInitialized gets the new value.
 */
#include "framework/modules/cross_promotion/controller/MoreGamesControllerStandIn.h"

namespace Lumora::CrossPromo {

void MoreGamesControllerStandIn::Initialize() {
    isInitialized_ = true;
    if (hook_) hook_(AdUnit::MoreGames, true);
}

void MoreGamesControllerStandIn::Deinitialize() {
    isInitialized_ = false;
    if (hook_) hook_(AdUnit::MoreGames, false);
}

// Copies both values over the earlier ones; nothing is merged.
void MoreGamesControllerStandIn::SetMoreGamesData(const std::string& contentUrl, const AdInfoMap& adInfos) {
    contentUrl_ = contentUrl;
    adInfos_ = adInfos;
}

}  // namespace Lumora::CrossPromo
