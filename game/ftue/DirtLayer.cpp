/*
 * Runs one dirt piece from unhittable to hittable to faded out. Awake turns the collider off,
 * EnableInteraction turns it on, and Dissolve turns it off for good and tweens the piece's own
 * property block. The two flags make the result independent of whether Awake or EnableInteraction
 * comes first.
 */
#include "game/ftue/DirtLayer.h"

#include "engine/core/GameObject.h"
#include "engine/fx/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace Game {

// Called from each entry point because EnableInteraction can run before Awake. References already
// set are kept.
void DirtLayer::Cache() {
    if (!col) {
        if (auto* collider = GetComponent<Engine::Collider>()) col = *collider;
    }
    if (!objRenderer) {
        if (auto* renderer = GetComponent<Engine::Renderer>()) objRenderer = *renderer;
    }
}

void DirtLayer::Awake() {
    Cache();
    // A patch enabled in the same activation may have come first.
    if (interactive_) return;
    if (Engine::Collider* collider = col.Get()) collider->SetEnabled(false);
}

void DirtLayer::EnableInteraction() {
    // A fading piece must not become hittable again when its patch is re-enabled.
    if (dissolving_) return;
    Cache();
    interactive_ = true;
    if (Engine::Collider* collider = col.Get()) collider->SetEnabled(true);
}

void DirtLayer::Dissolve() {
    if (dissolving_) return;
    dissolving_ = true;
    Cache();
    if (Engine::Collider* collider = col.Get()) collider->SetEnabled(false);
    Engine::Ref<DirtLayer> self(this);
    auto apply = [self](const float& amount) {
        DirtLayer* piece = self.Get();
        if (piece == nullptr) return;
        piece->propertyBlock.SetFloat(DissolveProperty, amount);
        if (Engine::Renderer* renderer = piece->objRenderer.Get()) renderer->SetPropertyBlock(piece->propertyBlock);
    };
    // The fade starts from the amount last stored in the block.
    auto read = [self]() -> float { return self ? self->propertyBlock.GetFloat(DissolveProperty) : 1.0f; };
    Engine::Tweens::To<float>(world(), read, apply, 1.0f, DissolveSeconds)
        .SetTarget(*this)
        .OnComplete([self] {
            if (self) self->gameObject().SetActive(false);
        });
}

}  // namespace Game
