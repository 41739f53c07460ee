#pragma once
// The real restaurant with the missions tutorial done, so the burger
// machine's supply system comes up half a second after the start: its
// stack, truck and supply worker. The worker can be kept off for tests of
// the stack alone.
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SupplierUIElementsContainer.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/SuppliesManagementTimerUIElementsContainer.h"
#include "game/kitchen/supplies/SupplyManagementUIManager.h"
#include "game/kitchen/supplies/SupplyWorker.h"
#include "game/kitchen/supplies/TruckSupply.h"
#include "tests/game/kitchen/KitchenWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Game::Testing {

class SuppliesWorld : public KitchenWorld {
public:
    SuppliesWorld() { SetFlag("MissionFTUEDone"); }

    void LaunchSupplies(bool workers = false) {
        Load();
        if (!workers)
            for (SupplyWorker* worker : world->FindObjectsOfType<SupplyWorker>(true)) worker->SetEnabled(false);
        Start();
        // The machines bring out their supply systems 0.5 s after they start.
        world->Advance(0.6f);
        manager = SuppliesManagementManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    FoodSupplyStack& Stack(std::int32_t i = 0) const { return *manager->Stack(i); }
    TruckSupply& Truck(std::int32_t i = 0) const { return *manager->Truck(i); }
    SupplyWorker& Worker(std::int32_t i = 0) const { return *manager->supplyWorkers[static_cast<std::size_t>(i)]; }
    SupplyManagementUIManager& Panel() const { return *manager->supplyManagementUIManager; }
    SupplierUIElementsContainer& Row(std::size_t i) const { return *Panel().supplierUIElementsContainers[i]; }
    SuppliesManagementTimerUIElementsContainer& Cooldown() const {
        return *Panel().suppliesManagementTimerUIElementsContainer;
    }
    FoodSupplies& Record(std::int32_t i = 0) const { return save->allFoodSupplies[static_cast<std::size_t>(i)]; }
    std::int32_t Count(std::int32_t i = 0) const { return Record(i).currentStockLeftCount; }
    // Items of the stack's pool showing on its pile.
    std::size_t ShownOnPile(std::int32_t i = 0) const {
        std::size_t shown = 0;
        for (const auto& slot : Stack(i).stackTransformsList)
            for (const Engine::Transform* child : slot->children()) shown += child->gameObject().activeSelf();
        return shown;
    }
    // Runs until the condition holds, at most `limit` seconds; false if it never did.
    template <typename F>
    bool RunUntil(F condition, double limit) {
        const double start = now();
        while (now() - start < limit) {
            if (condition()) return true;
            world->StepFrame();
        }
        return condition();
    }

    SuppliesManagementManager* manager = nullptr;
};

}  // namespace Game::Testing
