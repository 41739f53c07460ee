#pragma once
// A small dining room for the cleaners: the save, the wallet, the scene
// registry with the trash templates, the cleaners built by their scene
// builder from the data file's section (with the places a test chooses) and
// bare seats whose trash is laid by hand, as a seat does when its customer
// gets up.
#include "engine/core/GameObject.h"
#include "engine/json/JsonText.h"
#include "engine/nav/NavAgent.h"
#include "engine/storage/FileUtility.h"
#include "engine/testing/TestWorld.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/Seat.h"
#include "game/customers/TrashCollectButton.h"
#include "game/customers/TrashStack.h"
#include "game/kitchen/cleaners/CleanerWorkerMover.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/scene/CleanersSceneBuilder.h"
#include "game/scene/RestaurantScene.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/StartingSaveStateLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Game::Testing {

class CleanersWorld {
public:
    static constexpr float Frame = Engine::Testing::TestWorld::FrameSeconds;

    // The data file's cleaners section and starting state, as stored.
    CleanersWorld() {
        const auto text = Engine::FileUtility::ReadText(RestaurantScene::SceneFile(*world));
        EXPECT_TRUE(text.Ok());
        EXPECT_TRUE(Engine::Json::Parse(text.value, tree));
        state = *StartingSaveStateLoader::LoadFromSceneText(text.value);
        state.cleanerWorkerDatas.numberOfCleanersHired = 1;
    }

    // One cleaner place: stand, drop place, bin.
    void Places(std::vector<std::vector<Engine::Vector3>> places) {
        auto& workers = tree["cleaners"]["workers"];
        workers = Engine::Json::Tree::array();
        for (const auto& place : places) {
            Engine::Json::Tree entry = Engine::Json::Tree::object();
            const char* names[] = {"stand", "drop", "bin"};
            for (std::size_t i = 0; i < place.size() && i < 3; ++i)
                entry[names[i]]["position"] = {place[i].x, place[i].y, place[i].z};
            workers.push_back(entry);
        }
    }

    void Build() {
        const auto file = SceneDataFile::FromText(Engine::Json::Dump(tree));
        ASSERT_TRUE(file.has_value());
        world->Build([&] {
            Engine::GameObject& core = world->CreateGameObject("Managers");
            save = &core.AddComponent<SaveDatasManager>(state);
            wallet = &core.AddComponent<EconomyManager>();
            wallet->saveDatasManager = save;
            // The registry's templates come from the kit's pool templates.
            Engine::GameObject& templates = world->CreateGameObject("PoolTemplates");
            templates.SetActive(false);
            world->CreateGameObject("TrashStinkEffect", &templates.transform());
            world->CreateGameObject("CrumbledFoodTrash", &templates.transform());
            registry = &world->CreateGameObject("GameCore").AddComponent<GlobalVariablesContainer>();
            CleanersSceneBuilder::Build(world->activeScene(), *file);
        });
        manager = CleanerWorkersManager::Instance();
        ASSERT_NE(manager, nullptr);
        world->StepFrame();
    }

    CleanerWorkerMover& Cleaner(std::size_t i) const { return *manager->allCleanerWorkers.at(i); }

    // A seat whose floor point is `at`, with its trash marker.
    Seat& MakeSeat(Engine::Vector3 at) {
        Seat* seat = nullptr;
        world->Build([&] {
            Engine::GameObject& object = world->CreateGameObject("Seat" + std::to_string(seats.size()));
            object.transform().SetPosition(at + Engine::Vector3{1.0f, 0.0f, 0.0f});
            seat = &object.AddComponent<Seat>();
            Engine::GameObject& point = world->CreateGameObject("SeatTargetPos", &object.transform());
            point.transform().SetPosition(at);
            seat->customerSeatTargetPos = point;
            Engine::GameObject& marker = world->CreateGameObject("TrashCollectButton", &object.transform());
            marker.AddComponent<TrashCollectButton>().seat = *seat;
        });
        world->StepFrame();
        seats.push_back(seat);
        return *seat;
    }

    TrashStack& LeaveTrash(Seat& seat, int pieces, float cost) { return LayTrash(*world, seat, pieces, cost); }

    // What a seat leaves when its customer gets up: a stack of `pieces`
    // pieces costing `cost`, queued through the seat's marker.
    static TrashStack& LayTrash(Engine::World& world, Seat& seat, int pieces, float cost) {
        TrashStack* stack = nullptr;
        world.Build([&] {
            Engine::GameObject& object = world.CreateGameObject(TrashStack::ObjectName);
            object.transform().SetPosition(seat.transform().position() + Engine::Vector3{0.0f, 1.0f, 0.0f});
            stack = &object.AddComponent<TrashStack>();
            stack->seat = seat;
            for (int i = 0; i < pieces; ++i) {
                Engine::GameObject& piece = world.CreateGameObject("Piece" + std::to_string(i), &object.transform());
                piece.transform().SetLocalPosition({0.0f, 0.2f * static_cast<float>(i), 0.0f});
                stack->trashInThisStack.emplace_back(piece);
                seat.trashInThisSeat.emplace_back(piece);
            }
        });
        stack->costOfFoodInThisStack = cost;
        seat.trashStack = *stack;
        TrashCollectButton& marker = *seat.trashCollectButton;
        marker.gameObject().SetActive(false);
        marker.gameObject().SetActive(true);
        marker.TriggerCollectTrash();
        return *stack;
    }

    double Cash() const { return wallet->CashCount(); }

    // Steps until the predicate holds; false after `seconds`.
    template <class Pred>
    bool AdvanceUntil(Pred pred, float seconds) {
        for (float t = 0.0f; t < seconds; t += Frame) {
            if (pred()) return true;
            world->StepFrame();
        }
        return pred();
    }

    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    Engine::Json::Tree tree;
    AllSaveDatas state;
    SaveDatasManager* save = nullptr;
    EconomyManager* wallet = nullptr;
    GlobalVariablesContainer* registry = nullptr;
    CleanerWorkersManager* manager = nullptr;
    std::vector<Seat*> seats;
};

}  // namespace Game::Testing
