#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/time/Routine.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/marks/ExclamationOrUpgradeMarkForTabContainer.h"
#include "game/core/marks/ExclamationOrUpgradeMarkHandler.h"

#include <string>
#include <vector>

namespace Game {

// Lights the marks on rows, tabs and HUD buttons wherever money can be spent
// now, and the shop's icon while a free tile can be claimed.
class ExclamationAndUpgradeMarkManger : public Engine::Component {
public:
    static inline ExclamationAndUpgradeMarkManger* exclamationAndUpgradeMarkManger = nullptr;
    static ExclamationAndUpgradeMarkManger* Instnace() { return exclamationAndUpgradeMarkManger; }

    static constexpr float StartUpDelay = 0.5f;
    static constexpr float StoreCheckEvery = 1.5f;
    // A free tile's cool-down as the shop mark counts it.
    static constexpr double FreeTileWaitSeconds = 1200.0;

    using TabList = std::vector<Engine::Ref<ExclamationOrUpgradeMarkForTabContainer>>;
    using HandlerList = std::vector<Engine::Ref<ExclamationOrUpgradeMarkHandler>>;

    TabList productionMarkTabs;
    TabList staffMarkTabs;
    TabList packingAreaTabs;
    TabList foodResearchMarkTabs;
    HandlerList diningMarks;
    HandlerList managerMarks;
    HandlerList selfOrderMachineMarks;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    bool canShowMark = true;
    Engine::Ref<Engine::GameObject> storeExclamationIcon;
    float storeCheckElapsedTime = StoreCheckEvery;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void HandleMarks();
    void EnableOrDisableMarksFTUE(bool enable);
    void HandleStoreExclamationIcon();

    // Seconds since a claim time; an empty or unreadable one counts as long ago.
    static double SecondsSinceClaim(const std::string& claimedTime, const Engine::DateTime& now);

private:
    Engine::Routine StartUp();
    static void HandleTabbedMarks(const TabList& tabs);
    static void HandleListMarks(const HandlerList& handlers);
    static void HideTabbedMarks(const TabList& tabs);
    static void HideListMarks(const HandlerList& handlers);

    Engine::Subscription cashChanged_;
    Engine::Subscription gemsChanged_;
    Engine::Subscription hatsChanged_;
};

}  // namespace Game
