/*
 * Creates and lists a scene's root objects through the world; each listing scans the world's whole
 * object list and skips objects being freed.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace Engine {

GameObject& Scene::CreateGameObject(std::string name) { return world_.NewObject(std::move(name), this, nullptr); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : world_.objects_)
        if (object->transform().parent() == nullptr && object->scene_ == this && !object->freeing_)
            roots.push_back(object.get());
    return roots;
}

}  // namespace Engine
