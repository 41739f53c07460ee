#include "game/customers/CustomerFoodGrabCollider.h"

#include "game/customers/Seat.h"

namespace Game {

void CustomerFoodGrabCollider::Start() { TakeCollider(); }
void CustomerFoodGrabCollider::OnEnable() { TakeCollider(); }
void CustomerFoodGrabCollider::TakeCollider() {
    if (!thisCollider) thisCollider = GetComponent<Engine::Collider>();
}
void CustomerFoodGrabCollider::OnTriggerEnter(Engine::Collider& other) { (void)other; }
void CustomerFoodGrabCollider::EnableCollider() {}
void CustomerFoodGrabCollider::Disarm() {}

}  // namespace Game
