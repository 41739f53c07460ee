/*
 * Shows a drink pipe being connected and filled by tweening the vertical texture offset of its
 * material. ConnectPipe moves the offset to 0.6 within 0.1 seconds, shows the pipe and triggers
 * its animator; one real-time second later StartFilling takes the offset on to 1. The first
 * instance to awake holds the static pointer until it is destroyed.
 */
#include "game/kitchen/supplies/PipeController.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace Game {

void PipeController::Awake() {
    if (pipeController == nullptr) pipeController = this;
}

void PipeController::OnDestroy() {
    if (pipeController == this) pipeController = nullptr;
}

Engine::Material* PipeController::MaterialAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pipeMaterials.size()) return nullptr;
    return pipeMaterials[static_cast<std::size_t>(index)].get();
}

void PipeController::TweenOffset(std::int32_t index, float y, float seconds) {
    // A bad index and a null material both end here, so the indexing and the dereference below
    // need no check of their own.
    if (!MaterialAt(index)) return;
    // The tween holds the material so that it outlives a cleared list.
    std::shared_ptr<Engine::Material> material = pipeMaterials[static_cast<std::size_t>(index)];
    Engine::Tweens::To<Engine::Vector2>(
        world(), [material] { return material->mainTextureOffset(); },
        [material](const Engine::Vector2& offset) { material->SetMainTextureOffset(offset); },
        Engine::Vector2{0.0f, y}, seconds)
        .SetTarget(*material);
}

void PipeController::ConnectPipe(std::int32_t index) {
    // The flag keeps repeated bad indices from logging more than once.
    if (index < 0 || index > 2) {
        if (!warnedBadIndex_) Engine::Log::Warning("Pipes: no pipe " + std::to_string(index), name());
        warnedBadIndex_ = true;
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    TweenOffset(index, ConnectOffsetY, ConnectSeconds);
    // Each list is checked separately, so a pipe without an animator or material still appears.
    if (at < pipes.size() && pipes[at]) pipes[at]->SetActive(true);
    if (at < pipesAnimators.size() && pipesAnimators[at]) pipesAnimators[at]->SetTrigger(ConnectTrigger);
    // The component may be destroyed during the delay, so the callback holds a Ref and tests it.
    Engine::Ref<PipeController> self(*this);
    InvokeRealtime(FillDelaySeconds, [self, index] {
        if (self) self->StartFilling(index);
    });
}

void PipeController::StartFilling(std::int32_t index) {
    TweenOffset(index, 1.0f, FillSeconds);
}

}  // namespace Game
