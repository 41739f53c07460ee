#pragma once
#include <string_view>

#include "game/upgrades/shop/FreeCurrencyTile.h"

namespace Game {

// A tile that pays per watched video, three videos per waiting time.
class FreeVideoTile : public FreeCurrencyTile {
public:
    static constexpr std::int32_t VideosPerWait = 3;
    static constexpr float DefaultWaitTime = 86400.0f;

    Engine::Ref<Engine::Text> rvWatchedCountText;
    Engine::Ref<Engine::GameObject> exclaimationMark;  // not used

    FreeVideoTile() { waitTime = DefaultWaitTime; }

    void ClaimButtonClicked() override;
    // The video's answer: false when none was ready.
    void OnAdSuccessfullyWatched(bool watched);

protected:
    virtual std::int32_t& WatchedCount(FreeIAPPacksDatas& data) const = 0;
    virtual std::string_view DesignEvent() const = 0;
    void ShowAvailability(bool available) override;
};

}  // namespace Game
