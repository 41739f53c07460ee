#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/Renderer.h"
#include "engine/math/Vector3.h"

#include <memory>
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

// A box-shaped look standing on the object's origin, drawn in the colour of
// its material's name.
inline void StandingLook(Engine::GameObject& object, const char* material, Engine::Vector3 size) {
    object.AddComponent<Engine::Renderer>(std::vector{std::make_shared<Engine::Material>(material)})
        .SetLocalBounds({0.0f, size.y * 0.5f, 0.0f}, size);
}

}  // namespace Game::SceneBuild
