#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Game {

class SaveDatasManager;
struct FreeIAPPacksDatas;

// A shop tile that pays free cash or gems on a timer kept in the save state
// (`freeIAPPacksDatas`), so it runs while the game is closed.
class FreeCurrencyTile : public Engine::Component {
public:
    static constexpr std::int32_t CashPerChapter = 250;
    static constexpr std::int32_t GemsReward = 5;

    // --- scene values ---
    Engine::Ref<Engine::Text> countText;
    Engine::Ref<Engine::Text> buttonText;
    Engine::Ref<Engine::Button> claimButton;
    SaveDatasManager* saveDatasManager = nullptr;
    float waitTime = 0.0f;
    std::int32_t rewardCount = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    virtual void ClaimButtonClicked() = 0;

    // Seconds from the stored claim time to the local now; a missing or
    // unreadable time counts as long past, so the tile can be claimed.
    double TimeDifference() const;
    bool Available() const;
    // "hh:mm:ss" from an hour, "mm:ss" from a minute, else plain seconds.
    static std::string FormatTime(float seconds);

protected:
    virtual bool PaysGems() const = 0;
    virtual std::string& ClaimTime(FreeIAPPacksDatas& data) const = 0;
    // Shows what depends on availability beyond the button label.
    virtual void ShowAvailability(bool available) = 0;

    FreeIAPPacksDatas* Data() const;
    void StampClaimTime();
    // The effect and the reward text at the tile, the reward itself and the sound.
    void Pay();

private:
    std::int32_t sceneRewardCount_ = 0;
    mutable bool unreadableLogged_ = false;
};

}  // namespace Game
