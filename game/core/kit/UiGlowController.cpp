/*
 * Pulses a glow value on an image's own material copy. StartGlow and StopGlow both get the copy
 * from Material, kill the tween on it and reset the value to 0; StartGlow then begins an endless
 * tween. No flag records the state: IsGlowing asks the tween system whether the copy is being
 * tweened.
 */
#include "game/core/kit/UiGlowController.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace Game {

void UiGlowController::Awake() {
    if (!image) image = GetComponent<Engine::Image>();
    if (!image) Engine::Log::Error("UiGlowController has no image", name());
    Material();
}

Engine::Material* UiGlowController::Material() {
    // The copy is made once: copying again would leave a pulse running on
    // the copy the image no longer shows.
    return image ? own_.Ensure(*image) : nullptr;
}

void UiGlowController::StartGlow() {
    Engine::Material* material = Material();
    if (material == nullptr) return;
    Engine::Tweens::Kill(world(), static_cast<const Engine::Object*>(material));
    material->SetFloat(GlowProperty, 0.0f);
    // The pulse has no end of its own, so its lambdas share ownership of the material to keep it
    // alive until the tween is killed.
    std::shared_ptr<Engine::Material> held = image->material();
    // The -1 repeats the tween without limit and Yoyo reverses every other loop. SetTarget ties it
    // to the material, which is how Kill and IsTweening find it.
    Engine::Tweens::To<float>(
        world(), [held] { return held->GetFloat(GlowProperty); },
        [held](const float& v) { held->SetFloat(GlowProperty, v); }, GlowPeak, GlowHalfTime)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetTarget(*material);
}

void UiGlowController::StopGlow() {
    Engine::Material* material = Material();
    if (material == nullptr) return;
    Engine::Tweens::Kill(world(), static_cast<const Engine::Object*>(material));
    material->SetFloat(GlowProperty, 0.0f);
}

bool UiGlowController::IsGlowing() const {
    // Get makes no copy, so the query changes nothing; without a copy the answer is false.
    const Engine::Material* material = own_.Get();
    auto* system = world().FindSystem<Engine::TweenSystem>();
    return material != nullptr && system != nullptr &&
           system->IsTweening(static_cast<const Engine::Object*>(material));
}

}  // namespace Game
