#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "game/core/save/FoodType.h"
#include "game/core/save/Order.h"

#include <optional>
#include <string>
#include <vector>

namespace Game {

class CameraFocusPoint;
class Customer;
class CustomerFoodGrabCollider;
class TrashCollectButton;
class TrashStack;

// One dining seat: carries a customer from taking the seat, through arming
// its food detector and stacking the packaging of each eaten item, to getting
// up. The trash stack left behind keeps the seat blocked until a cleaner takes it.
class Seat : public Engine::Component {
public:
    static constexpr float ChairTurnSeconds = 0.4f;
    static constexpr float ChairOpenYaw = -90.0f;
    static constexpr float SitMoveSeconds = 2.0f;
    static constexpr float SitTurnSeconds = 1.0f;
    static constexpr float StandUpSeconds = 0.5f;
    static constexpr float CrossFadeSeconds = 0.15f;
    static constexpr float TrashJumpPower = 0.4f;
    static constexpr float TrashJumpSeconds = 0.3f;
    static constexpr float TrashTurnSeconds = 0.4f;
    static inline const std::string TrashStackName = "Stack Of Trash";

    Engine::Ref<Customer> customerInThisSeat;
    Engine::Ref<Engine::GameObject> customerAndSeat;
    Engine::Ref<Engine::GameObject> customerSittingSpot;
    Engine::Ref<Engine::GameObject> customerSeatTargetPos;
    Engine::Ref<CustomerFoodGrabCollider> customerFoodGrabCollider;
    Engine::Ref<Engine::GameObject> trashStackPos;
    std::vector<Engine::Ref<Engine::GameObject>> trashInThisSeat;
    Engine::Ref<TrashStack> trashStack;
    Engine::Ref<TrashCollectButton> trashCollectButton;
    Engine::Ref<CameraFocusPoint> cameraFocusPoint;
    float maxWaitTimeForCustomerInThisSeat = 45.0f;

    void Awake() override;

    // Active, no customer, no trash stack. A seat the scene left without its
    // detector or points is never free.
    bool IsFree() const;
    // Whether the scene gave this seat everything it needs.
    bool IsComplete() const;

    void PlaceOdrderInSeat(const Order* order, bool vipCustomer);
    static std::optional<std::string> GetFoodTagWithFoodType(FoodType foodType);
    void FoodDetected(Engine::GameObject& food);
    void MakeCustomerSitOnTheSeat();
    void CustomerSeated();
    void LeaveTrash(Engine::GameObject& trash);
    void MakeCustomerGetOutOfSeat();

    // Clears what a taken trash stack held: the customer, the stack and the
    // pieces. Called by the cleaner when it sets off with the stack.
    void ClearAfterTrashTaken();

    // The chair's rest orientation, taken when the seat wakes.
    Engine::Quaternion restRotation() const { return restRotation_; }

private:
    void StandUp(Engine::Ref<Customer> customer);
    void GotUp(Engine::Ref<Customer> customer);

    Engine::Quaternion restRotation_;
};

}  // namespace Game
