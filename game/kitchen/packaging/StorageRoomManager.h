#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/kit/UiGlowController.h"
#include "game/kitchen/packaging/StorageRoomData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

class PackagingDrone;
class WorkerSupplyContainer;

// The packaging-material storage room, one per scene: the stock record, the
// visible main pile, the world button that opens the purchase panel and the
// unlimited-material offer with its countdown. Each packing worker's
// container is refilled from the pile one piece at a time.
class StorageRoomManager : public Engine::Component {
public:
    static constexpr const char* StorageDataKey = "StorageData";
    // A record that did not parse is kept here for inspection.
    static constexpr const char* CorruptStorageDataKey = "StorageData_corrupt";
    // Pieces bought and still in the air with the drone; credited at the
    // next start when the game closed before the drop.
    static constexpr const char* StorageDataInFlightKey = "StorageDataInFlight";
    static constexpr std::int32_t MAX_VISUAL_CAPACITY_MAIN_STACK = 40;
    static constexpr float UNLIMITED_SUPPLY_MAX_TIME = 300.0f;
    static constexpr const char* InfiniteText = "\u221E";

    // The first instance stays.
    static inline StorageRoomManager* Instance = nullptr;

    StorageRoomData storageRoomData;
    Engine::Ref<Engine::Transform> MainSupplyContainer;
    Engine::Ref<Engine::Transform> topPointer;
    std::vector<Engine::Ref<WorkerSupplyContainer>> workerSupplyContainers;
    Engine::Ref<PackagingDrone> drone;
    Engine::Ref<Engine::Button> areaInteractableButton;
    Engine::Ref<UiGlowController> uiGlowController;
    Engine::Ref<Engine::Text> countText;
    Engine::Ref<Engine::GameObject> packagingRoom;
    Engine::Ref<Engine::GameObject> unlimitedSupplyCanvas;
    Engine::Ref<Engine::Button> unlimitedButton;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::GameObject> timerParent;
    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::GameObject> defaultCardboard;
    Engine::Ref<Engine::GameObject> exclamationMark;
    // Last added on top.
    std::vector<Engine::Ref<Engine::GameObject>> packagingMaterials;
    bool IsSupplySpawnedInStart = false;
    bool isUnlimitedSupplyActive = false;
    static inline Engine::Event<> OnStackEmpty;
    static inline Engine::Event<> OnGetSupply;
    float offset = 0.056f;
    Engine::RoutineHandle unilimitedSupplyCoroutine;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadData();
    void SaveData();

    // Builds the pile once and shows the room; called by the tutorials (also
    // before this manager woke: the record is then read first) and whenever
    // a packing worker becomes active.
    void SpawnSupplyInStart();
    void SpawnSupply(std::int32_t count);
    void UpdateSupplyGroundUi();
    void FillSupply(std::int32_t newSupplyCount);
    // Moves up to `count` pieces of the pile into the container's list;
    // returns how many came.
    std::int32_t GrabSupply(std::int32_t count, WorkerSupplyContainer& container);
    Engine::Vector3 StackTopPosition() const;
    void UpdateSupplyWorkSatckCount(std::int32_t index, std::int32_t count);
    void SpawnSupplyInPackagingStack(std::int32_t index);
    void CheckWorkerContainerAndRefill();
    void OpenPackagingSupplyPanel();
    void PurchaseSupply(std::int32_t amount);
    void ActivateUnlimitedSupply();

    // The pieces in the air (kept under StorageDataInFlightKey while above 0).
    void SetSupplyInFlight(std::int32_t count);

private:
    std::string saveText_;
    Engine::Routine UnlimitedSupplyCountdown();

    Engine::Subscription workerActivated_;
    bool loaded_ = false;
};

}  // namespace Game
