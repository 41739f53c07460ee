/*
 * Lets the player clean a floor patch in one of two ways. Dragging casts a ray from the pointer in
 * Update, dissolves the piece it hits and, at the second piece, runs CompleteCleaning for the
 * rest. Clean instead fades the patch's shared material in one go. Both routes end in Done after a
 * delay or a fade, and done_ lets only the first arrival raise the event.
 */
#include "game/ftue/CleanFloorButton.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/ftue/DirtLayer.h"
#include "game/ftue/FTUEManager.h"

namespace Game {
namespace {

void PlayPatchEffect(const Engine::Ref<Engine::ParticleSystem>& effect, bool play) {
    if (Engine::ParticleSystem* system = effect.Get()) {
        if (play) system->Play();
        else system->Stop();
    }
}

void PlayUnlockSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

}  // namespace

// Until this has run, canClean is false and Update ignores the pointer.
void CleanFloorButton::Start() {
    canClean = true;
    if (!cam) {
        if (Engine::Camera* main = Engine::Camera::main(world())) cam = *main;
    }
}

// Pieces keep their colliders off until here; without this the ray would find nothing to hit.
void CleanFloorButton::OnEnable() {
    PlayPatchEffect(highlightEffect, true);
    for (const auto& piece : allDirtLayers)
        if (piece) piece->EnableInteraction();
}

bool CleanFloorButton::Cleanable() const { return canClean && !done_ && gameObject().activeInHierarchy(); }

void CleanFloorButton::Update() {
    if (!canClean || done_) return;
    const Engine::Input& input = world().GetSystem<Engine::Input>();
    if (!input.PointerHeld()) return;
    // Looked up again because Start may have run before there was a main camera.
    if (!cam) {
        if (Engine::Camera* main = Engine::Camera::main(world())) cam = *main;
    }
    const Engine::Camera* camera = cam.Get();
    if (camera == nullptr) return;
    const auto hit = world().GetSystem<Engine::Physics>().Raycast(camera->ScreenPointToRay(input.PointerPosition()),
                                                                  RayLength, dirtPlanesMask);
    if (!hit || hit->collider == nullptr) return;
    DirtLayer* piece = hit->collider->GetComponent<DirtLayer>();
    // A dissolving piece has its collider off, so each piece counts once.
    if (piece == nullptr || piece->Dissolving()) return;
    piece->Dissolve();
    if (FTUEManager* ftue = FTUEManager::Instance())
        if (ftue->handAnimTutorial) ftue->handAnimTutorial->SetActive(false);
    // Counts pieces, not frames: the first one hit makes 1 and play goes on, the second makes 2
    // and completes the patch. canClean drops first, so Update stops casting while the delay runs.
    if (++cleanCount >= PiecesToClean) {
        canClean = false;
        CompleteCleaning();
    }
}

void CleanFloorButton::CompleteCleaning() {
    PlayPatchEffect(squareEffect, true);
    PlayPatchEffect(stinkEffect, false);
    PlayPatchEffect(highlightEffect, false);
    // Pieces already hit return at once from Dissolve, so only the untouched ones start fading
    // here.
    for (const auto& piece : allDirtLayers)
        if (piece) piece->Dissolve();
    PlayUnlockSound();
    Engine::Ref<CleanFloorButton> self(this);
    // The one-second delay outlasts the 0.8-second fade of the pieces at normal game speed, so
    // they are gone before Done switches the patch off.
    InvokeRealtime(DoneDelay, [self] {
        if (self) self->Done();
    });
}

void CleanFloorButton::Clean() {
    if (auto* own = GetComponent<Engine::Collider>()) own->SetEnabled(false);
    // Stops the drag route at once, so Update cannot count pieces during this fade.
    canClean = false;
    PlayPatchEffect(squareEffect, true);
    PlayPatchEffect(stinkEffect, false);
    Engine::Ref<CleanFloorButton> self(this);
    if (Engine::Renderer* renderer = dirtyMeshRenderer.Get()) {
        // The patch's own material: every renderer sharing it fades together.
        Engine::Ref<Engine::Renderer> target(*renderer);
        // Without a material the start value equals the end value, 1, so the tween has nothing to
        // change but still completes and calls Done.
        auto read = [target]() -> float {
            const Engine::Renderer* r = target.Get();
            return r != nullptr && r->sharedMaterial() != nullptr ? r->sharedMaterial()->GetFloat(DirtLayer::DissolveProperty)
                                                                  : 1.0f;
        };
        auto write = [target](const float& amount) {
            if (const Engine::Renderer* r = target.Get())
                if (Engine::Material* material = r->sharedMaterial()) material->SetFloat(DirtLayer::DissolveProperty, amount);
        };
        Engine::Tweens::To<float>(world(), read, write, 1.0f, CleanSeconds).SetTarget(*this).OnComplete([self] {
            if (self) self->Done();
        });
    } else {
        // With no renderer to fade, the same wait keeps the done event at the same delay.
        Invoke(CleanSeconds, [self] {
            if (self) self->Done();
        });
    }
    PlayUnlockSound();
}

void CleanFloorButton::Done() {
    // The drag and `Clean` may both finish the patch: the scene continues once.
    if (done_) return;
    done_ = true;
    canClean = false;
    // The listeners run while the patch is still active; it is switched off only afterwards.
    OnCleaningDoneEvent.Invoke();
    gameObject().SetActive(false);
}

}  // namespace Game
