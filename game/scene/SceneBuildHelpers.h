#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"

#include <string>
#include <utility>
#include <vector>

namespace Game::SceneBuild {

// A point from the scene file's [x, y, z]; anything else reads as the fallback.
inline Engine::Vector3 V(const std::vector<float>& v, Engine::Vector3 fallback = {}) {
    return v.size() == 3 ? Engine::Vector3{v[0], v[1], v[2]} : fallback;
}

inline Engine::GameObject& Child(Engine::GameObject& parent, std::string name, Engine::Vector3 local = {},
                                 bool active = true) {
    Engine::GameObject& child = parent.world().CreateGameObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(local);
    if (!active) child.SetActive(false);
    return child;
}

}  // namespace Game::SceneBuild
