#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/ITapHandler.h"
#include "game/kitchen/packing/PackagingWorker.h"

#include <cstdint>
#include <vector>

namespace Game {

class CameraMover;
class GlobalVariablesContainer;
class PointerOverUIChecker;
class SaveDatasManager;

// One packing table and its three packers. A tap opens the packers' panel of
// its kind.
class PackagingWorkerTable : public Engine::Component, public Engine::ITapHandler {
public:
    std::vector<Engine::Ref<PackagingWorker>> packagingWorkers;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    std::int32_t thisTableIndex = 0;
    // Punched on a tap.
    Engine::Ref<Engine::Transform> table;
    Engine::Ref<CameraMover> cameraMover;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    Engine::Ref<PointerOverUIChecker> pointerOverUIChecker;
    PackagingWorker::WorkerType tableType = PackagingWorker::WorkerType::DiningPackingWorker;
    Engine::Ref<Engine::Transform> effectTransform;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect;

    // Opens the packers' panel of this table's kind; wired by the scene once
    // the panels exist. Without it a tap only punches the table.
    Engine::SceneEvent<PackagingWorker::WorkerType> OnOpenPackagingWorkersPanel;

    void Start() override;
    void OnTap() override;

    void PlayUpgradeEffect();
};

}  // namespace Game
