#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/save/FoodType.h"
#include "game/kitchen/IDriveThruOrderWindow.h"
#include "game/kitchen/IDroneOrderWindow.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

// One produced portion of a dish or a drink. It registers with the production
// registry when it starts and leaves it when it is taken or destroyed.
class Food : public Engine::Component {
public:
    using FoodType = Game::FoodType;

    // The fifth carousel pass ends an item that nobody took.
    static constexpr std::int32_t MaxLoops = 5;
    static constexpr const char* PoofPoolTag = "PoofEffectFoodDestroy";
    static constexpr const char* PackState = "Pack";

    FoodType foodType = FoodType::Burger;
    std::int32_t foodLevel = 0;
    Engine::Ref<Engine::Transform> lid;
    Engine::Ref<Engine::GameObject> box;
    Engine::RecycledVector<Engine::Ref<Engine::GameObject>> foodBitePieces;
    // The unpacked dish; may be absent.
    Engine::Ref<Engine::GameObject> fullFoodMesh;
    Engine::Ref<Engine::Transform> stackTopPoint;
    // Empty while the scene has none; the need checks then answer false.
    Engine::Ref<IDriveThruOrderWindow> driveThruManager;
    Engine::Ref<IDroneOrderWindow> droneDeliveryManager;
    double costToMakeThisFood = 0.0;
    // 0 drone, 1 drive-thru, 2 dining: the area of the belt slot it stood on last.
    std::int32_t foodInWhichAreaIndex = 0;
    // The packing model's animator: speed parameter "PackSpeed", event
    // "PackingComplete" when the box is closed.
    Engine::Ref<Engine::Animator> packAnim;

    Food() = default;
    Food(const Food& other);

    void Start() override;

    void AddToFoodList();
    void RemoveFoodFromFoodList();
    bool CheckThisFoodNeededForDriveThru() const;
    bool CheckThisFoodNeededForDroneDelivery() const;
    // Plays the packing model over `animtime` seconds and runs the action
    // when the box is closed.
    void EnablePackingFoodAnimation(float animtime, Engine::Callback OnFoodPackAction);
    // Counted by the carousel slot at its check point.
    void CheckThisFoodCompleteItsLoops();

    std::int32_t loopCount() const { return loopCount_; }

private:
    bool NeededBy(const Order* order) const;
    void PlayPoof();

    std::int32_t loopCount_ = 0;
    Engine::Callback onPacked_;
};

}  // namespace Game
