/*
 * Builds a playable mission chain with its real panel and strip, so tests can drive the UI from
 * saved rows. The constructor makes a HUD canvas, feeds the scene file's "missions" section to the
 * scene builder and keeps pointers to the components found on the built root. StartWithRows then
 * fills the save, launches the chain and opens the panel, in that order. Tests reach the results
 * through those pointers, CardOf and the queued video answers.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHit.h"
#include "game/ftue/FTUEManager.h"
#include "game/missions/MissionHUD.h"
#include "game/missions/MissionInfoFocus.h"
#include "game/missions/MissionsUIManager.h"
#include "game/scene/MissionsPanelSceneBuilder.h"
#include "game/scene/MissionsSceneData.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "tests/game/missions/MissionsWorld.h"

#include <functional>
#include <vector>

namespace Game::Testing {

// A chain with the data file's mission panel, strip and navigation on a HUD
// canvas. Videos wait for the test's answer.
struct MissionPanelWorld : MissionsWorld {
    explicit MissionPanelWorld(AllSaveDatas state = {}) : MissionsWorld(std::move(state)) {
        world->prefs().SetInt(FTUEManager::OnBoardFTUEDone, 1);
        hud = &world->CreateGameObject("HUD");
        hud->SetLayer(Engine::kUiLayer);
        hud->AddComponent<Engine::RectTransform>();
        hud->AddComponent<Engine::Canvas>().FitScreen(world->GetSystem<Engine::EventSystem>().screenSize());
        const auto file = SceneDataFile::Load(RestaurantScene::SceneFile(*world));
        MissionsSceneData data;
        // If the file does not load, data keeps its defaults and the build still runs.
        if (file) file->ReadSection("missions", data);
        Engine::GameObject& root = world->CreateGameObject("Missions");
        MissionsPanelSceneBuilder::Build(root, *hud, data, *chain);
        ui = root.GetComponent<MissionsUIManager>();
        strip = root.GetComponent<MissionHUD>();
        focus = root.GetComponent<MissionInfoFocus>();
        // The lambda holds this, so the world must stay at its address while the UI lives. An ad
        // request is answered when a test calls the stored function with true or false.
        ui->showRewardAd = [this](std::function<void(bool)> answer) { videos.push_back(std::move(answer)); };
    }

    // A row of the save as the chain keeps it (given when the game adds it).
    static MissionProgress MakeRow(std::int32_t id, bool revealed, bool completed, std::int32_t customers = 0) {
        MissionProgress row;
        row.missionRevealed = revealed;
        row.missionsCompleted = completed;
        row.missionDatas.missionID = id;
        row.missionDatas.missionName = "Serve " + std::to_string(id);
        row.missionDatas.cashMultiplier = 5;
        row.missionDatas.toValue = 10;
        row.customerCountWhenMissionCompleted = customers;
        return row;
    }

    // The rows as saved, given now, each with its serve mission; then the
    // game starts with the panel open.
    void StartWithRows(const std::vector<MissionProgress>& rows, std::int64_t gems = 0, std::int32_t missionIndex = 10,
                       bool missionsTutorialDone = true) {
        // Taken by value, so stamping the given time leaves the caller's rows unchanged.
        for (MissionProgress row : rows) {
            row.missionGivenDateTime = Engine::TextFormat::FormatRoundTrip(world->clock().Now());
            Rows().push_back(row);
            AddServeMission(row.missionDatas.missionID, row.missionDatas.toValue);
        }
        // Index and rows must be in the save before Launch, which starts the chain from them.
        save->allSaveDatas.missionIndex = missionIndex;
        Launch(missionsTutorialDone);
        wallet->SetGemsCount(gems);
        ui->OpenOrCloseMissionPanel(true);
    }

    // Finds the first live card of the given component type with this mission id, or null. Emptied
    // references and objects without a Card are passed over, so it can be called after cards are
    // destroyed.
    template <class Card>
    Card* CardOf(std::int32_t id) {
        for (const Engine::Ref<Engine::GameObject>& object : ui->instantiatedUIs)
            if (Card* card = object ? object->GetComponent<Card>() : nullptr; card != nullptr && card->missionID == id)
                return card;
        return nullptr;
    }

    Engine::GameObject* hud = nullptr;
    MissionsUIManager* ui = nullptr;
    MissionHUD* strip = nullptr;
    MissionInfoFocus* focus = nullptr;
    std::vector<std::function<void(bool)>> videos;
};

}  // namespace Game::Testing
