/*
 * Builds a test world holding the customisation screen and gives tests the handles to drive it and
 * read back the result. Launch registers a scene builder with the world, loads the scene, then
 * takes the two managers from their singletons and hooks in counting missions and a scripted video
 * answer. Tests then press tiles and the buy button through Tap and PressBuy and read textures,
 * stored preferences and analytics events. Launch has to run before the helpers that go through
 * manager, and again after NewWorld, because the raw pointers refer to objects of the loaded
 * scene.
 */
#pragma once
// The HUD, the kit, the wallet and the customisation as the scene data builds
// them (no kitchen), plus a not-enough-money popup and a counting mission in
// each of the four mission lists. Launch again in the same world for a restart
// over the same preference store.
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EconomyManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/customization/CustomizationManager.h"
#include "game/scene/CustomizationSceneBuilder.h"
#include "game/scene/GameCoreBuilder.h"
#include "game/scene/KitSceneBuilder.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/StartingSaveStateLoader.h"
#include "tests/support/CountingMission.h"
#include "tests/support/GameAnalyticsEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Game::Testing {

class CustomizationWorld {
public:
    static constexpr int SceneIndex = 44;
    // The values index missions, so their order must match the array's four slots.
    enum Mission { FloorProduction, WallProduction, FloorDining, WallDining };

    // The ASSERT macros return from Launch alone, so a failed load leaves the handles unset or
    // stale while the calling test goes on unless it checks for a fatal failure.
    void Launch() {
        auto file = SceneDataFile::Load(RestaurantScene::SceneFile(*world));
        ASSERT_TRUE(file);
        auto state = StartingSaveStateLoader::Read(*file);
        ASSERT_TRUE(state);
        // A world gets the scene registered once; a second Launch reads the file and state again
        // but reloads through the builder that captured the first ones.
        if (!registered_) {
            registered_ = true;
            world->RegisterScene(SceneIndex, "Customization", [this, file, state](Engine::Scene& scene) {
                Engine::GameObject& hud = scene.CreateGameObject("HUD");
                hud.SetLayer(Engine::kUiLayer);
                hud.AddComponent<Engine::RectTransform>();
                hud.AddComponent<Engine::Canvas>().FitScreen(world->GetSystem<Engine::EventSystem>().screenSize());
                Engine::GameObject& managers = scene.CreateGameObject("Managers");
                auto& save = managers.AddComponent<SaveDatasManager>(*state);
                auto& economy = managers.AddComponent<EconomyManager>();
                economy.saveDatasManager = &save;
                const KitSceneBuilder::Parts kit = KitSceneBuilder::Build(scene, *file);
                GameCoreBuilder::Build(scene, hud, economy, kit, *file);
                BuildPopup(scene, hud);
                CustomizationSceneBuilder::Build(scene, hud, *file);
                Engine::GameObject& missions = scene.CreateGameObject("Missions");
                // The reference to pointer writes the member array, so a reload replaces the old
                // scene's missions; this-> is needed because the local object hides the member's
                // name.
                for (auto*& mission : this->missions) mission = &missions.AddComponent<TestSupport::CountingMission>();
            });
        }
        world->LoadScene(SceneIndex);
        world->StepFrames(2);
        manager = CustomizationManager::Instance();
        wallet = EconomyManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(wallet, nullptr);
        // The missions exist once the scene is loaded, so the lists are filled here, after
        // LoadScene, with one mission apiece.
        manager->floorCustomizeMissions_production = {Engine::Ref<IMissions>(static_cast<IMissions*>(missions[FloorProduction]))};
        manager->wallCustomizaMissions_production = {Engine::Ref<IMissions>(static_cast<IMissions*>(missions[WallProduction]))};
        manager->floorCustomizaMissions_dining = {Engine::Ref<IMissions>(static_cast<IMissions*>(missions[FloorDining]))};
        manager->wallCustomizaMissions_dining = {Engine::Ref<IMissions>(static_cast<IMissions*>(missions[WallDining]))};
        // No ad network: a test answers the videos itself, at once or later.
        manager->showRewardAd = [this](std::function<void(bool)> answer) {
            // Held back, the callback waits in pendingVideo until the test calls it; a second
            // request before then replaces the first.
            if (answerAtOnce)
                answer(videoAnswer);
            else
                pendingVideo = std::move(answer);
        };
    }

    // A fresh world: a first start.
    void NewWorld() {
        world = std::make_unique<Engine::Testing::TestWorld>();
        // The new world has no scene registered, so the next Launch must register it again; until
        // then manager, wallet and the other pointers still refer to the destroyed world.
        registered_ = false;
    }

    // The page shown as its tab would show it, for an area as a panel would select it.
    void ShowPage(int area, int page) const {
        manager->SelectArea(area);
        manager->ModifyUiAccordingToAreaOrTab(page);
    }
    WallAndFloorPurchaseUi& Tile(int page, int index) const {
        // Page 0 is the floor list and other values give the wall list; at throws on an index out
        // of range, including a negative one, which the cast turns into a huge number.
        auto& tiles = page == 0 ? manager->floorPurchaseUi : manager->wallPurchaseUi;
        return *tiles.at(static_cast<std::size_t>(index));
    }
    // A press of the tile button and of the buy button, as the player does them.
    void Tap(int page, int index) const {
        Tile(page, index).myButton->onClick.Invoke();
        world->StepFrame();
    }
    void PressBuy() const {
        manager->button->onClick.Invoke();
        world->StepFrame();
    }
    bool BuyShown() const { return manager->button->gameObject().activeSelf(); }
    std::string Stored() const { return world->prefs().GetString(CustomizationManager::CustomizeDataKey); }
    const CustomizableArea& Area(int area) const {
        return manager->customizableAreas.at(static_cast<std::size_t>(area));
    }
    std::string Floor(int area) const { return Area(area).floorMat->mainTexture(); }
    std::string Wall(int area) const { return Area(area).wallMat->mainTexture(); }
    int DesignEvents(const std::string& name) const {
        int count = 0;
        for (const auto& event : ::Testing::AcceptedGameAnalyticsEvents(*world))
            if (event.eventId == name) ++count;
        return count;
    }
    int DesignEventCount() const { return static_cast<int>(::Testing::AcceptedGameAnalyticsEvents(*world).size()); }
    // popup is null until a scene has been built, which counts as not shown.
    bool NotEnoughShown() const { return popup && popup->gameObject().activeSelf(); }
    std::string FloatingMessage() const {
        // A hidden label reads as empty even if it still holds its last text.
        return floating && floating->gameObject().activeSelf() ? floating->text() : std::string();
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    CustomizationManager* manager = nullptr;
    EconomyManager* wallet = nullptr;
    TestSupport::CountingMission* missions[4] = {};
    bool answerAtOnce = true;
    bool videoAnswer = true;
    std::function<void(bool)> pendingVideo;
    Engine::CanvasGroup* popup = nullptr;
    Engine::Text* floating = nullptr;

private:
    void BuildPopup(Engine::Scene& scene, Engine::GameObject& hud) {
        Engine::World& w = scene.world();
        Engine::GameObject& label = w.CreateGameObject("Floating", &hud.transform());
        auto& labelRect = label.AddComponent<Engine::RectTransform>();
        floating = &label.AddComponent<Engine::Text>();
        label.SetActive(false);
        Engine::GameObject& panel = w.CreateGameObject("NotEnough", &hud.transform());
        panel.AddComponent<Engine::RectTransform>();
        popup = &panel.AddComponent<Engine::CanvasGroup>();
        Engine::GameObject& cash = w.CreateGameObject("CashPack", &panel.transform());
        Engine::GameObject& gems = w.CreateGameObject("GemsPack", &panel.transform());
        // Both the label and the panel start inactive, so NotEnoughShown is false until something
        // turns the panel on.
        panel.SetActive(false);
        // This local manager hides the member of the same name, which Launch sets later.
        auto& manager = scene.CreateGameObject("NotEnoughMoney").AddComponent<NotEnoughMoneyPopUpManager>();
        manager.notEnoughMoneyText = floating;
        manager.notEnoughMoneyTextRT = labelRect;
        manager.notEnoughPopupCanvas = popup;
        manager.cashPack = cash;
        manager.gemsPack = gems;
    }

    bool registered_ = false;
};

}  // namespace Game::Testing
