#pragma once
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHit.h"
#include "game/scene/GameCoreSceneData.h"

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

// A world-space canvas (labels and buttons over world objects) from the scene
// file; one without buttons turns to face the camera once the scene is built
// (KitSceneBuilder::FinishWorldLabels).
struct WorldWidgetData {
    std::vector<float> position;
    std::vector<float> size;
    float fontSize = 0.5f;
    // For the widgets filling it whose builder gives no text or colours of its own; empty: the kit's.
    std::string text;
    std::vector<float> color;
    std::vector<float> textColor;
    ENGINE_FIELDS(WorldWidgetData, position, size, fontSize, text, color, textColor)
};

inline Engine::GameObject& WorldCanvas(Engine::GameObject& parent, std::string name, const WorldWidgetData& data,
                                       bool active) {
    Engine::GameObject& object = Child(parent, std::move(name), V(data.position), active);
    object.SetLayer(Engine::kUiLayer);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    if (data.size.size() == 2) rect.SetSizeDelta({data.size[0], data.size[1]});
    object.AddComponent<Engine::Canvas>().SetRenderMode(Engine::RenderMode::WorldSpace);
    return object;
}

// A widget filling a world canvas of that size, in its font size.
inline SceneWidget Sized(std::string name, std::string text, const WorldWidgetData& data) {
    SceneWidget widget;
    widget.name = std::move(name);
    widget.text = text.empty() ? data.text : std::move(text);
    if (data.size.size() == 2) widget.size = {data.size[0], data.size[1]};
    widget.fontSize = data.fontSize;
    widget.color = data.color;
    widget.textColor = data.textColor;
    return widget;
}

// A worker's sleeping effect over its head, with the bubble child shown only
// while it sleeps.
inline Engine::ParticleSystem& SleepingEffect(Engine::GameObject& worker, float height) {
    Engine::GameObject& sleeping = Child(worker, "SleepingEffect", {0.0f, height, 0.0f});
    auto& effect = sleeping.AddComponent<Engine::ParticleSystem>();
    effect.SetPlayOnAwake(false);
    Child(sleeping, "Zzz", {}, false);
    return effect;
}

// A box-shaped look standing on the object's origin, drawn in the colour of
// its material's name.
inline void StandingLook(Engine::GameObject& object, const char* material, Engine::Vector3 size) {
    object.AddComponent<Engine::Renderer>(std::vector{std::make_shared<Engine::Material>(material)})
        .SetLocalBounds({0.0f, size.y * 0.5f, 0.0f}, size);
}

}  // namespace Game::SceneBuild
