/*
 * Asks the event system what lies under the pointer and reports whether a hit is on the interface
 * layer. The no-argument test gathers hits through GetEventSystemRaycastResults and passes them to
 * the overload that looks at layers.
 */
#include "game/core/camera/PointerOverUIChecker.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace Game {

void PointerOverUIChecker::Awake() {
    if (pointerOverUIChecker == nullptr) pointerOverUIChecker = this;
}

void PointerOverUIChecker::OnDestroy() {
    if (pointerOverUIChecker == this) pointerOverUIChecker = nullptr;
}

bool PointerOverUIChecker::IsPointerOverUIElement() { return IsPointerOverUIElement(GetEventSystemRaycastResults()); }

bool PointerOverUIChecker::IsPointerOverUIElement(const std::vector<Engine::UiHit>& results) const {
    // An empty list gives false, and hits on other layers do not count.
    return std::any_of(results.begin(), results.end(), [this](const Engine::UiHit& hit) { return hit.layer == UILayer; });
}

const std::vector<Engine::UiHit>& PointerOverUIChecker::GetEventSystemRaycastResults() {
    const Engine::Vector2 pointer = world().GetSystem<Engine::Input>().PointerPosition();
    // Reuses the member list as the output, which is why the returned reference only lasts until
    // the next call.
    world().GetSystem<Engine::EventSystem>().RaycastAll(pointer, results_);
    return results_;
}

}  // namespace Game
