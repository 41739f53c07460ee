/*
 * Runs a repeating shine by tweening one float of the image's material from 0 to 1. Awake settles
 * which material is driven, Sweep resets the value and starts a delayed tween, and that tween's
 * completion calls Sweep again. OnDisable kills the tween and clears the value.
 */
#include "game/core/kit/ShineOnButtons.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

namespace Game {

void ShineOnButtons::Awake() {
    // An image set in the scene keeps its shared material, so its buttons
    // shine together; its own image gets a copy and shines alone.
    if (image) return;
    image = GetComponent<Engine::Image>();
    if (!image) {
        Engine::Log::Error("ShineOnButtons has no image", name());
        return;
    }
    own_.Ensure(*image);
}

Engine::Material* ShineOnButtons::ShineMaterial() const { return image ? image->material().get() : nullptr; }

void ShineOnButtons::OnEnable() { Sweep(); }

void ShineOnButtons::Sweep() {
    Engine::Material* material = ShineMaterial();
    if (material == nullptr) return;
    // The material is the tween's target, so this also ends a sweep started by another component
    // that shares it, and two sweeps never write the value together.
    Engine::Tweens::Kill(world(), static_cast<const Engine::Object*>(material));
    material->SetFloat(ShineProperty, 0.0f);
    // The tween's lambdas share ownership of the material, which keeps it alive for as long as
    // they may be called.
    std::shared_ptr<Engine::Material> held = image->material();
    Engine::Ref<ShineOnButtons> self(this);
    Engine::Tweens::To<float>(
        world(), [held] { return held->GetFloat(ShineProperty); },
        [held](const float& v) { held->SetFloat(ShineProperty, v); }, 1.0f, SweepTime)
        .SetDelay(SweepDelay)
        .SetTarget(*material)
        .OnComplete([self] {
            // The loop ends here once the component is gone or disabled; OnEnable starts it again.
            if (self && self->isActiveAndEnabled()) self->Sweep();
        });
}

void ShineOnButtons::OnDisable() {
    Engine::Material* material = ShineMaterial();
    if (material == nullptr) return;
    Engine::Tweens::Kill(world(), static_cast<const Engine::Object*>(material));
    material->SetFloat(ShineProperty, 0.0f);
}

}  // namespace Game
