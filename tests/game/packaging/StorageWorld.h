/*
 * Builds a small scene with the storage, its panel, the wallet and the packers, and offers short
 * helpers to drive and read it. A test first writes preferences through Store or prefs, then calls
 * Launch, and only after that uses the helpers that read the storage or the workers. Pack raises a
 * worker's packing event, the storage reacts to it, and Stock, Pile, CanPack and StoredText show
 * the outcome.
 */
#pragma once
// The packaging storage as the scene data builds it, beside nine packing
// workers standing in for the packing area: the test chooses which are at
// work and what the device's store holds before launch. The workers'
// own behaviour is switched off; the tests drive their packing starts.
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/kitchen/packaging/PackagingDrone.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packaging/StorageRoomUiElementsContainer.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"
#include "game/kitchen/packaging/WorkerSupplyContainer.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/scene/KitSceneBuilder.h"
#include "game/scene/PackagingStorageSceneBuilder.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/StartingSaveStateLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Game::Testing {

// Launch is meant to be called once per object. Before it, storage and wallet are null and workers
// is empty, so only world, prefs, Store and StoredText can be used.
class StorageWorld {
public:
    static constexpr int SceneIndex = 41;
    static constexpr float Frame = Engine::Testing::TestWorld::FrameSeconds;

    // Workers 0 to atWork - 1 are at work when the scene starts.
    void Launch(int atWork = 9) {
        auto file = SceneDataFile::Load(RestaurantScene::SceneFile(*world));
        // A failed ASSERT leaves only this function, not the calling test, which would then go on
        // with storage still null.
        ASSERT_TRUE(file);
        auto state = StartingSaveStateLoader::Read(*file);
        ASSERT_TRUE(state);
        // The file and the state are captured by value, so the scene function owns what it needs
        // whenever it runs. It also captures this, so the StorageWorld must not be moved.
        world->RegisterScene(SceneIndex, "Storage", [this, file, state, atWork](Engine::Scene& scene) {
            Engine::GameObject& managers = scene.CreateGameObject("Managers");
            auto& save = managers.AddComponent<SaveDatasManager>(*state);
            auto& economy = managers.AddComponent<EconomyManager>();
            economy.saveDatasManager = &save;
            KitSceneBuilder::Build(scene, *file);
            for (int i = 0; i < StorageRoomData::ContainerCount; ++i) {
                Engine::GameObject& object = scene.CreateGameObject("Packer" + std::to_string(i));
                auto& worker = object.AddComponent<PackagingWorker>();
                // The index ties the worker to the container with the same number.
                worker.packingWorkerIndex = i;
                worker.SetEnabled(false);
                // The workers are created and switched on or off before the storage is built, so
                // it finds all nine in place with their final state.
                object.SetActive(i < atWork);
                workers.push_back(&worker);
            }
            PackagingStorageSceneBuilder::Build(scene, *file);
        });
        world->LoadScene(SceneIndex);
        world->StepFrames(2);
        // The storage is created by the scene function, so it can be looked up only after the
        // scene has loaded.
        storage = StorageRoomManager::Instance;
        ASSERT_NE(storage, nullptr);
        wallet = EconomyManager::Instance();
    }

    Engine::Prefs& prefs() const { return world->prefs(); }
    std::string StoredText() const { return prefs().GetString(StorageRoomManager::StorageDataKey); }
    void Store(const std::string& text) const { prefs().SetString(StorageRoomManager::StorageDataKey, text); }
    std::int32_t Stock() const { return storage->storageRoomData.currentSupplyinMainStack; }
    std::size_t Pile() const { return storage->packagingMaterials.size(); }
    // The index is not checked. It must be from 0 to 8, and the container must exist.
    WorkerSupplyContainer& Container(int i) const { return *storage->workerSupplyContainers[static_cast<std::size_t>(i)]; }
    PackagingDrone& Drone() const { return *storage->drone; }
    // A packing of worker i starts: the worker uses his piece.
    void Pack(int i) const { workers[static_cast<std::size_t>(i)]->OnFoodPackingStart.Invoke(); }
    // Pack doesn't look at this flag, so a test that cares has to ask first.
    bool CanPack(int i) const { return workers[static_cast<std::size_t>(i)]->canPackFood; }

    std::vector<StorageRoomUiElementsContainer*> Rows() const {
        return world->FindObjectsOfType<StorageRoomUiElementsContainer>(true);
    }
    void OpenPanel() const {
        StorageRoomUiManager::Instance->OpenPanel();
        // One frame lets the opened panel settle before the test reads it.
        world->StepFrame();
    }
    void ClosePanel() const {
        StorageRoomUiManager::Instance->ClosePanel();
        // Closing takes a short while, and the panel is inactive only after this wait.
        world->Advance(0.3f);
    }

    // The world owns the scene's objects. The raw pointers below refer into it and are valid only
    // while it lives.
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    std::vector<PackagingWorker*> workers;
    StorageRoomManager* storage = nullptr;
    EconomyManager* wallet = nullptr;
};

}  // namespace Game::Testing
