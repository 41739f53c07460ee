/*
 * Starts a one-scene test world and hands a test the live marketing, rating and wallet objects. A
 * test creates a MarketingWorld, calls Launch, then acts through the stored pointers and reads
 * results through the small helpers. Launch reads the starting save from the scene's data file,
 * lets the test edit it, registers a scene whose callback builds managers and panels from that
 * same file, and loads it. The pointers are null until Launch has filled them, so helpers that go
 * through ui fail before that.
 */
#pragma once
// The HUD, the kit, marketing and ratings as the scene data builds them, over
// a save state the test may change before launch. No kitchen and no
// customers: the tests drive the panels and rate by hand.
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/ActiveAdCampaignUIElementsContainer.h"
#include "game/customers/MarketingManager.h"
#include "game/customers/MarketingUIManager.h"
#include "game/customers/RatingSystemManager.h"
#include "game/scene/GameCoreBuilder.h"
#include "game/scene/KitSceneBuilder.h"
#include "game/scene/MarketingSceneBuilder.h"
#include "game/scene/RatingsSceneBuilder.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/StartingSaveStateLoader.h"
#include "platform/sdk/GameAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Game::Testing {

class MarketingWorld {
public:
    static constexpr int SceneIndex = 43;

    // The tune callback edits the state before the save manager is made from it, so its changes
    // are in place when the panels are built. A failed ASSERT leaves Launch but not the calling
    // test, which then goes on with null pointers unless it checks for failure itself.
    void Launch(const std::function<void(AllSaveDatas&)>& tune = {}) {
        auto file = SceneDataFile::Load(RestaurantScene::SceneFile(*world));
        ASSERT_TRUE(file);
        auto state = StartingSaveStateLoader::Read(*file);
        ASSERT_TRUE(state);
        if (tune) tune(*state);
        // file and state are captured by value, so the callback does not depend on Launch's local
        // variables.
        world->RegisterScene(SceneIndex, "Marketing", [this, file, state](Engine::Scene& scene) {
            Engine::GameObject& hud = scene.CreateGameObject("HUD");
            hud.SetLayer(Engine::kUiLayer);
            hud.AddComponent<Engine::RectTransform>();
            hud.AddComponent<Engine::Canvas>().FitScreen(world->GetSystem<Engine::EventSystem>().screenSize());
            Engine::GameObject& managers = scene.CreateGameObject("Managers");
            auto& save = managers.AddComponent<SaveDatasManager>(*state);
            auto& economy = managers.AddComponent<EconomyManager>();
            // The economy gets its save before GameCoreBuilder receives the economy.
            economy.saveDatasManager = &save;
            const KitSceneBuilder::Parts kit = KitSceneBuilder::Build(scene, *file);
            GameCoreBuilder::Build(scene, hud, economy, kit, *file);
            MarketingSceneBuilder::Build(scene, hud, *file);
            RatingsSceneBuilder::Build(scene, hud, *file);
        });
        world->LoadScene(SceneIndex);
        world->StepFrames(2);
        manager = MarketingManager::Instance();
        ui = MarketingUIManager::Instance();
        ratings = RatingSystemManager::Instance();
        wallet = EconomyManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ratings, nullptr);
        // No ad network: each test answers the videos itself.
        ui->showRewardAd = [this](std::function<void(bool)> answer) {
            ++videosAsked;
            answer(videoAnswer);
        };
    }

    Marketing& marketing() const { return SaveDatasManager::Instance()->allSaveDatas.marketing; }
    // The index is checked by at(), and a negative i becomes a huge number that fails the same
    // check.
    AdCampaign& campaign(int i) const { return marketing().adCampaigns.at(static_cast<std::size_t>(i)); }
    std::string FlowText() const { return ui->customerFlowCountText->text(); }
    ActiveAdCampaignUIElementsContainer* Timer() const {
        return world->FindObjectOfType<ActiveAdCampaignUIElementsContainer>(true);
    }
    // Counts exact id matches among the events recorded so far, so compare two readings to measure
    // one action.
    int DesignEvents(const std::string& name) const {
        int count = 0;
        for (const auto& event : world->GetSystem<Platform::GameAnalyticsSdk>().events())
            if (event.eventId == name) ++count;
        return count;
    }
    void OpenPanel() const {
        ui->OpenOrCloseMissionPanel(true);
        world->StepFrame();
    }
    // Shows tab i as a press of the tab would.
    void ShowTab(int i) const {
        ui->tabSwitcher->SwitchTab(i);
        world->StepFrame();
    }

    // Owns the scene's objects; the raw pointers below are borrowed and must not be used once the
    // world is gone.
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    MarketingManager* manager = nullptr;
    MarketingUIManager* ui = nullptr;
    RatingSystemManager* ratings = nullptr;
    EconomyManager* wallet = nullptr;
    bool videoAnswer = true;
    int videosAsked = 0;
};

}  // namespace Game::Testing
