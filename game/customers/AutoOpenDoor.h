#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ITriggerHandler.h"

namespace Game {

// A door that slides open when a customer walks into its volume and closes
// a second after anything leaves it.
class AutoOpenDoor : public Engine::Component, public Engine::ITriggerHandler {
public:
    static constexpr const char* CustomerTag = "Customer";
    static constexpr float MoveSeconds = 0.5f;
    static constexpr float CloseDelaySeconds = 1.0f;

    Engine::Vector3 OpenPosition;
    Engine::Vector3 ClosePosition;
    Engine::Ref<Engine::GameObject> Door;
    Engine::Ref<Engine::AudioSource> audioSource;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

}  // namespace Game
