/*
 * Passes Show on to the receiving controller and raises the page's events when that controller
 * reports them. The object opens nothing itself and logs its id with the shown, failed and hidden
 * events.
 */
#include "framework/modules/cross_promotion/more_games/MoreGames.h"

#include <stdexcept>

#include "framework/modules/cross_promotion/more_games/MoreGamesController.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/foundation/Log.h"
#include "platform/device/GuidText.h"

namespace Lumora::CrossPromo {

MoreGames::MoreGames() : uid_(Platform::NewGuidText()) {}

std::shared_ptr<IAdInfo> MoreGames::DisplayedAdInfo() const {
    Log::Warning("More Games do not support DisplayedAdInfo.");
    // The namespace is spelled out because the method's own name hides the type here. Callers get
    // an empty record, not null.
    return std::make_shared<CrossPromo::DisplayedAdInfo>();
}

void MoreGames::Show() {
    // Checked before the controller is looked up, so a destroyed page throws even when no
    // controller is receiving.
    if (isDestroyed_) throw std::runtime_error("Ad is already destroyed, cannot reuse");
    if (MoreGamesController* controller = MoreGamesController::Receiver()) controller->ShowMoreGames();
}

void MoreGames::AddTrackingParam(const std::string&, std::optional<std::string>) {
    Log::Warning("More Games do not support additional parameters.");
}

void MoreGames::InvokeShown() {
    Log::InfoFormat("MoreGames invoking shown {0}", uid_);
    shown_.Invoke();
}

void MoreGames::InvokeShowFailed() {
    Log::InfoFormat("MoreGames invoking show failed {0}", uid_);
    showFailed_.Invoke();
}

void MoreGames::InvokeHidden() {
    Log::InfoFormat("MoreGames invoking hidden {0}", uid_);
    hidden_.Invoke();
}

}  // namespace Lumora::CrossPromo
