/*
 * Loads an icon file into a texture with a routine run by the engine host. The constructor starts
 * it, Load polls the request until done, and the result lands in a state shared by display and
 * routine. The destructor silences the completion and stops a routine still running.
 */
#include "framework/modules/cross_promotion/interactive_icons/IconDisplay.h"

#include "engine/core/World.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureRequests.h"
#include "engine/time/RoutineWaits.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo::InteractiveIconsUI {

// Held by both the display and the coroutine, so the routine never writes into a destroyed
// display.
struct IconDisplay::LoadState {
    std::shared_ptr<Engine::Texture> tex;
    Completion onLoaded;
    bool finished = false;
};

IconDisplay::IconDisplay(std::string id, std::string assetPath, Completion onLoaded)
    : id_(std::move(id)), assetPath_(std::move(assetPath)), state_(std::make_shared<LoadState>()) {
    state_->onLoaded = std::move(onLoaded);
    auto host = ::Core::GetService<Host::IEngineHostService>();
    if (!host || ::Core::World() == nullptr) {
        Log::Warning("[CP] No engine host to load the icon " + id_ + " with.");
        // Marked finished before the completion runs, which happens inside the constructor here:
        // the caller does not have the display yet.
        state_->finished = true;
        if (auto done = std::move(state_->onLoaded)) done(false);
        return;
    }
    routine_ = host->StartRoutine(Load(state_, "file://" + assetPath_));
}

IconDisplay::~IconDisplay() {
    // Cleared first, so nothing is reported for a dropped display even if the routine still holds
    // the state.
    state_->onLoaded = nullptr;
    if (!routine_.IsRunning()) return;
    if (auto host = ::Core::GetService<Host::IEngineHostService>()) host->StopRoutine(routine_);
}

Engine::Routine IconDisplay::Load(std::shared_ptr<LoadState> state, std::string uri) {
    Engine::World* world = ::Core::World();
    if (world == nullptr) {
        state->finished = true;
        co_return;
    }
    auto request = world->GetSystem<Engine::TextureRequests>().GetTexture(std::move(uri));
    // A named wait: g++ 12 destroys a capturing lambda in a co_await expression twice.
    Engine::Until loaded([request] { return request->isDone(); });
    co_await loaded;
    // A null texture means the load failed; the completion then receives false.
    state->tex = request->texture();
    state->finished = true;
    // Taken out first: the completion may replace (and so drop) this display.
    if (auto done = std::move(state->onLoaded)) done(state->tex != nullptr);
}

bool IconDisplay::IsReady() const { return state_->tex != nullptr; }

bool IconDisplay::LoadFinished() const { return state_->finished; }

std::shared_ptr<Engine::Texture> IconDisplay::Tex() const {
    if (!state_->tex) Log::Warning("Texture has not been loaded yet.");
    return state_->tex;
}

// Releases only this reference, so a texture obtained through Tex lives on with its holder.
// Afterwards IsReady is false while LoadFinished stays true.
void IconDisplay::DestroyTexture() { state_->tex.reset(); }

}  // namespace Lumora::CrossPromo::InteractiveIconsUI
