#include "game/customers/CustomerUpdater.h"

namespace Game {

void CustomerUpdater::Update() {
    if (!customerUpdate.Empty()) customerUpdate.Invoke();
}

void CustomerUpdater::LateUpdate() { customerLateUpdate.Invoke(); }

void CustomerUpdater::OnDestroy() {
    customerUpdate.Clear();
    customerLateUpdate.Clear();
}

}  // namespace Game
