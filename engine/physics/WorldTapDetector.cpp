/*
 * Turns pointer presses and releases into OnPress and OnTap calls on the world object under the
 * pointer. Frame input and the direct calls all go through Press and Release, which share pressed_
 * and pressing_: Press records the collider it hits, and Release compares it with a new raycast.
 * Targets answers what could be tapped without pressing anything, casting its rays against a
 * snapshot.
 */
#include "engine/physics/WorldTapDetector.h"

#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/core/ComponentSnapshot.h"
#include "engine/core/World.h"
#include "engine/docui/DocumentInput.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/ITapHandler.h"
#include "engine/physics/Physics.h"

namespace Engine {

namespace {
bool HasActiveHandler(GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (component.isActiveAndEnabled() && ComponentCast<ITapHandler>(&component) != nullptr) return true;
    }
    return false;
}

// The handlers of this moment: a handler may add or remove components.
template <class Fn>
void ForEachHandler(GameObject& object, Fn&& fn) {
    const Detail::ComponentSnapshot<ITapHandler> handlers(object);
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        ITapHandler* handler = handlers[i];
        auto* component = dynamic_cast<Component*>(handler);
        // Checked just before each call, because an earlier handler may have disabled this
        // component. A null handler casts to null and is skipped too.
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        // A throwing handler is logged and the loop goes on, so the remaining handlers and the
        // tapped event still get their turn.
        try {
            fn(*handler);
        } catch (const std::exception& error) {
            Log::Exception(error, object.name());
        }
    }
}
}  // namespace

WorldTapDetector::WorldTapDetector(World& world) : WorldSystem(world) {
    // Created first, the input system makes the frame's input current before this reads it.
    world.GetSystem<Input>();
}

void WorldTapDetector::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    const Input& input = world().GetSystem<Input>();
    if (input.PointerDown()) {
        // A press on a shown document is the document's, never the world's beneath it.
        auto* documents = world().FindSystem<DocUi::DocumentInput>();
        if (documents != nullptr && documents->Blocks(input.PointerPosition())) {
            // Forgetting the press makes the matching release return at once, so dragging from a
            // document onto an object is no tap.
            pressing_ = false;
            pressed_ = nullptr;
        } else {
            Press(input.PointerPosition());
        }
    }
    // Handled after the press, so a press and release reported in the same frame still make a tap.
    if (input.PointerUp()) Release(input.PointerPosition());
}

std::optional<Ray> WorldTapDetector::RayAt(const Camera& camera, Vector2 screenPoint) {
    // Only what the camera shows can be touched.
    const Vector3 viewport = camera.ScreenToViewportPoint({screenPoint.x, screenPoint.y, 0.0f});
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) return std::nullopt;
    return camera.ScreenPointToRay(screenPoint);
}

// Null means no main camera, a point outside its view, or no collider hit on layerMask_. Trigger
// colliders count as hits.
Collider* WorldTapDetector::ColliderAt(Vector2 screenPoint) const {
    Camera* camera = Camera::main(world());
    if (camera == nullptr) return nullptr;
    const auto ray = RayAt(*camera, screenPoint);
    if (!ray) return nullptr;
    const auto hit = world().GetSystem<Physics>().Raycast(*ray, Physics::kInfinity, layerMask_);
    return hit ? hit->collider : nullptr;
}

void WorldTapDetector::Press(Vector2 screenPoint) {
    Collider* collider = ColliderAt(screenPoint);
    // Stored before the handlers run, so they see the new press through pressedCollider. A press
    // on nothing is recorded too, and its release is no tap.
    pressed_ = collider;
    pressing_ = true;
    if (collider != nullptr) ForEachHandler(collider->gameObject(), [](ITapHandler& h) { h.OnPress(); });
}

bool WorldTapDetector::Release(Vector2 screenPoint) {
    if (!pressing_) return false;
    // Both fields are cleared before the handlers run, so a handler that starts a new press does
    // not have it wiped afterwards.
    pressing_ = false;
    Collider* pressed = pressed_.Get();
    pressed_ = nullptr;
    // The very same collider must be hit again; another collider of the same object does not
    // count.
    if (pressed == nullptr || !pressed->IsLive() || ColliderAt(screenPoint) != pressed) return false;
    // Held by Ref because a handler may destroy the object. The tapped event is then skipped, yet
    // the result is still true.
    Ref<GameObject> object(&pressed->gameObject());
    ForEachHandler(*object, [](ITapHandler& h) { h.OnTap(); });
    if (object) tapped.Invoke(*object);
    return true;
}

bool WorldTapDetector::Tap(Vector2 screenPoint) {
    const InputState::Heard heard(world().GetSystem<Input>(), InputEvent::At(InputEvent::Kind::WorldTap, screenPoint));
    Press(screenPoint);
    return Release(screenPoint);
}

bool WorldTapDetector::TapObject(GameObject& object) {
    Collider* target = nullptr;
    // The first live collider in component order is the one aimed at.
    for (std::size_t i = 0; i < object.componentCount() && target == nullptr; ++i)
        if (auto* collider = dynamic_cast<Collider*>(&object.GetComponentAt(i)); collider && collider->IsLive())
            target = collider;
    if (target == nullptr) throw std::invalid_argument("TapObject: '" + object.name() + "' has no live collider");
    Camera* camera = Camera::main(world());
    if (camera == nullptr) throw std::invalid_argument("TapObject: the world has no main camera");
    const Vector3 screen = camera->WorldToScreenPoint(target->bounds().center);
    Ref<GameObject> tappedObject;
    // Tap returns true for whichever object was under the point, so the event is needed to learn
    // which one it was. If no tap is raised, tappedObject stays empty and the result is false.
    Subscription watch = tapped.Subscribe([&](GameObject& o) { tappedObject = &o; });
    Tap({screen.x, screen.y});
    return tappedObject.Get() == &object;
}

std::vector<WorldTapDetector::Target> WorldTapDetector::Targets() const {
    std::vector<Target> targets;
    Camera* camera = Camera::main(world());
    if (camera == nullptr) return targets;
    // Nothing moves while the targets are listed: one look at the colliders serves every ray.
    targetsSnapshot_.Take(world().GetSystem<Physics>());
    for (Collider* collider : world().FindObjectsOfType<Collider>()) {
        if (!collider->IsLive() || !HasActiveHandler(collider->gameObject())) continue;
        const Vector3 screen = camera->WorldToScreenPoint(collider->bounds().center);
        const Vector2 point{screen.x, screen.y};
        const auto ray = RayAt(*camera, point);
        if (!ray) continue;
        const auto hit = targetsSnapshot_.Raycast(*ray, Physics::kInfinity, layerMask_);
        // The collider must be the first thing its own ray hits. An object with two reachable
        // colliders is listed twice, once for each point.
        if (hit && hit->collider == collider) targets.push_back({&collider->gameObject(), point});
    }
    return targets;
}

}  // namespace Engine
