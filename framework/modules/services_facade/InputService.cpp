/*
 * Provides the object "Event System" and the engine's event system when the input configuration
 * asks for them, and destroys that object again when the service stops.
 */
#include "framework/modules/services_facade/InputService.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "framework/modules/services_facade/ActivityConfig.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Input {

void InputService::InitializeService() {
    auto config = Core::Config();
    // Without a loaded configuration the node's built-in defaults decide.
    auto node = config ? config->GetConfigNode<Config::InputConfig>(Config::InputConfig::ConfigKey)
                       : std::make_shared<Config::InputConfig>();
    Engine::World* world = Core::World();
    if (!node->createEventSystem || world == nullptr) return;
    object_ = Core::CreateSceneObject(EventSystemObjectName);
    eventSystem_ = &world->GetSystem<Engine::EventSystem>();
}

void InputService::DeinitializeService() {
    // There is nothing to destroy when start-up returned early and left object_ unset.
    if (Engine::GameObject* object = object_.Get()) {
        if (Engine::World* world = Core::World()) world->Destroy(*object);
    }
    object_ = nullptr;
    eventSystem_ = nullptr;
}

}  // namespace Lumora::Input
