#include "game/customers/Seat.h"

#include "game/customers/Customer.h"
#include "game/customers/CustomerFoodGrabCollider.h"

namespace Game {

bool Seat::IsComplete() const {
    return customerFoodGrabCollider && customerAndSeat && customerSittingSpot && customerSeatTargetPos && trashStackPos;
}

bool Seat::IsFree() const {
    return IsComplete() && gameObject().activeInHierarchy() && !customerInThisSeat && !trashStack;
}

std::optional<std::string> Seat::GetFoodTagWithFoodType(FoodType foodType) {
    switch (foodType) {
        case FoodType::Burger: return "Burger";
        case FoodType::Fries: return "Fries";
        case FoodType::Chicken: return "Drink";
        case FoodType::Donut: return "Donut";
        case FoodType::Pizza: return "Pizza";
        case FoodType::Burrito: return "Burrito";
        case FoodType::Tacos: return "Tacos";
        default: return std::nullopt;
    }
}

void Seat::PlaceOdrderInSeat(const Order* order, bool vipCustomer) { (void)order; (void)vipCustomer; }
void Seat::FoodDetected(Engine::GameObject& food) { (void)food; }
void Seat::MakeCustomerSitOnTheSeat() {}
void Seat::CustomerSeated() {}
void Seat::LeaveTrash(Engine::GameObject& trash) { (void)trash; }
void Seat::MakeCustomerGetOutOfSeat() {}
void Seat::ClearAfterTrashTaken() {}
void Seat::OnGotUp() {}

}  // namespace Game
