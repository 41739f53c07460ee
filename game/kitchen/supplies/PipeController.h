#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/Material.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Game {

// The three pipes from the pumping point to the drink tanks: a tanker
// connects one when it starts pumping and the liquid's flow shows on the
// pipe's material.
class PipeController : public Engine::Component {
public:
    static inline PipeController* pipeController = nullptr;

    static constexpr float ConnectOffsetY = 0.6f;
    static constexpr float ConnectSeconds = 0.1f;
    static constexpr float FillDelaySeconds = 1.0f;  // real time
    static constexpr float FillSeconds = 1.0f;
    static constexpr const char* ConnectTrigger = "Connect";

    std::vector<Engine::Ref<Engine::GameObject>> pipes;
    std::vector<Engine::Ref<Engine::Animator>> pipesAnimators;
    std::vector<std::shared_ptr<Engine::Material>> pipeMaterials;

    void Awake() override;
    void OnDestroy() override;

    void ConnectPipe(std::int32_t index);
    void StartFilling(std::int32_t index);

private:
    Engine::Material* MaterialAt(std::int32_t index) const;
    void TweenOffset(std::int32_t index, float y, float seconds);

    bool warnedBadIndex_ = false;
};

}  // namespace Game
