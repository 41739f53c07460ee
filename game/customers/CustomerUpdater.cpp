/*
 * Raises two static events each frame and empties them when the scene goes, because static
 * subscriptions would otherwise outlive the objects they call into.
 */
#include "game/customers/CustomerUpdater.h"

#include "game/customers/Customer.h"
#include "game/customers/CustomerSkins.h"

namespace Game {

void CustomerUpdater::Update() {
    if (!customerUpdate.Empty()) customerUpdate.Invoke();
}

void CustomerUpdater::LateUpdate() { customerLateUpdate.Invoke(); }

void CustomerUpdater::OnDestroy() {
    customerUpdate.Clear();
    customerLateUpdate.Clear();
    CustomerSkins::ResetIndexes();
    Customer::AfterSeated.Clear();
    Customer::AfterOrderAccepted.Clear();
    Customer::OnCustomerLeave.Clear();
}

}  // namespace Game
