/*
 * Relays the world's GUI pass to one shared event. Reading the event creates a host object when
 * there is none, and the host's Awake hooks it to the pass.
 */
#include "framework/extras/dummy_ads_provider/GuiPassHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/imgui/Gui.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::DummyProvider {

namespace {
// The event sits beside the host, not in it, so subscriptions outlast Destroy and are served again
// by the next host.
struct GuiPassHostShared {
    Engine::Event<> guiPassEvent;
    Engine::Ref<GuiPassHost> host;
};
}  // namespace

Engine::Event<>& GuiPassHost::GuiPassEvent() {
    auto& shared = Core::SetUpShared<GuiPassHostShared>();
    // Without a world the event is still returned, and a later read makes the host.
    if (!shared.host && Core::World() != nullptr) {
        Engine::World& world = *Core::World();
        Engine::GameObject& object = world.CreateGameObject("GuiPassHost");
        world.DontDestroyOnLoad(object);
        shared.host = &object.AddComponent<GuiPassHost>();
    }
    return shared.guiPassEvent;
}

void GuiPassHost::Destroy() {
    auto& shared = Core::SetUpShared<GuiPassHostShared>();
    if (GuiPassHost* host = shared.host.Get()) host->world().Destroy(host->gameObject());
    shared.host = nullptr;
}

void GuiPassHost::Awake() {
    pass = world().GetSystem<Engine::Gui>().onGuiPass.Subscribe(
        [] { Core::SetUpShared<GuiPassHostShared>().guiPassEvent.Invoke(); });
}

}  // namespace Lumora::Advertisements::DummyProvider
