#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

// Places copies of a trash prop, bound to a scene event.
class TrashCrumbledSpawner : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> trashObject;

    // A copy of the prop at the point's position and rotation, as a child of
    // this spawner; null, logged, without a prop.
    Engine::GameObject* SpawnTrashObject(const Engine::Transform& point);
};

}  // namespace Game
