#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/core/save/MissionProgress.h"

#include <cstdint>
#include <string>

namespace Game {

class EconomyManager;
class MissionsManager;

// What the three mission cards share: the row they show, found by id in the
// live list (rows are values that move), the cached wallet, and a refresh
// whenever the gem count changes while the card is enabled.
class MissionCard : public Engine::Component {
public:
    MissionCard() = default;
    // A copy of a template keeps the row, not the subscription.
    MissionCard(const MissionCard& other) : Component(other), missionID(other.missionID), givenTime(other.givenTime) {}

    // The row shown: its id and given time (-1: none).
    std::int32_t missionID = -1;
    std::string givenTime;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows that row; a card keeps showing it on every gem change.
    void UpdateUIElements(const MissionProgress& row);
    // The live row this card shows, or null once it is claimed or replaced.
    MissionProgress* Row() const;

protected:
    virtual void Fill(MissionProgress* row) = 0;
    EconomyManager* Wallet();
    static MissionsManager* Chain();
    std::int64_t Gems();

private:
    void Refresh();
    Engine::Ref<EconomyManager> economyManager_;
    Engine::Subscription gemsChanged_;
};

}  // namespace Game
