/*
 * Pays for a watched rewarded video and restarts the wait only after the last video of a round. A
 * click merely requests the ad; payment happens in OnAdSuccessfullyWatched, which checks
 * availability again. The saved count holds the videos still left, not those already seen.
 */
#include "game/upgrades/shop/FreeVideoTile.h"

#include "game/ads/AdsManager.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/save/FreeIAPPacksDatas.h"

namespace Game {

void FreeVideoTile::ClaimButtonClicked() {
    if (!Available()) return;
    // The answer can come after the tile is gone, so the callback holds a Ref and looks the tile
    // up again instead of keeping a raw pointer.
    Engine::Ref<FreeVideoTile> self(this);
    AdsManager::RequestRewardAd([self](bool watched) {
        if (FreeVideoTile* tile = self.Get()) tile->OnAdSuccessfullyWatched(watched);
    });
}

void FreeVideoTile::OnAdSuccessfullyWatched(bool watched) {
    if (!watched) {
        if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance())
            popup->ShowRVNotAvailablePopUp(transform().position());
        return;
    }
    // The tile may have locked meanwhile (another video answered first).
    FreeIAPPacksDatas* data = Data();
    if (data == nullptr || !Available()) return;
    Pay();
    std::int32_t& count = WatchedCount(*data);
    // From 3 the count goes to 2, then 1, with the tile still open; the third video brings it to
    // 0, which refills it to 3 and starts the wait.
    --count;
    if (count <= 0) {
        count = VideosPerWait;
        StampClaimTime();
    }
    GameAnalyticsController::NewDesignEvent(world(), DesignEvent());
}

void FreeVideoTile::ShowAvailability(bool available) {
    if (Engine::Button* button = claimButton.Get()) button->SetInteractable(available);
    if (Engine::Text* text = rvWatchedCountText.Get()) {
        if (Engine::Transform* parent = text->transform().parent()) parent->gameObject().SetActive(available);
        text->SetText(std::to_string(Data() != nullptr ? WatchedCount(*Data()) : 0));
    }
}

}  // namespace Game
