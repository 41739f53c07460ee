/*
 * Gives an object one child that marks where the tutorial hand points, found again by its name so
 * that repeated calls do not add more.
 */
#include "game/ftue/steps/TutorialHandPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace Game {

Engine::Transform& TutorialHandPoint::On(Engine::GameObject& object) {
    Engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        if (Engine::Transform& child = transform.GetChild(i); child.gameObject().name() == Name) return child;
    const auto* box = object.GetComponent<Engine::BoxCollider>();
    Engine::GameObject& point = object.world().CreateGameObject(Name, &transform);
    // Without a box collider the point sits at local zero, the object's own origin.
    point.transform().SetLocalPosition(box != nullptr ? box->center() : Engine::Vector3{});
    return point.transform();
}

}  // namespace Game
