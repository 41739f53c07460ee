/*
 * Shows a simulated banner by keeping Draw subscribed to the shared GUI pass event. ShowAd makes
 * the subscription, notes the start time and raises shown; Draw then runs in each pass, lays out
 * the box and raises clicked when its button is pressed. HideAd drops the subscription and raises
 * hidden, while Deinitialize drops it without raising the event.
 */
#include "framework/extras/dummy_ads_provider/BannerDisplayHandler.h"

#include "engine/core/World.h"
#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/text/CompositeFormat.h"
#include "framework/extras/dummy_ads_provider/DummyAdConfiguration.h"
#include "framework/extras/dummy_ads_provider/GuiPassHost.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::DummyProvider {

void BannerDisplayHandler::ShowAd(const std::string&) {
    ++adCount;
    // A show while the banner is up replaces the held subscription, so one handler has one Draw in
    // the event.
    drawing = GuiPassHost::GuiPassEvent().Subscribe([this] { Draw(); });
    if (Engine::World* world = Core::World()) showTime = world->time().realtimeSinceStartup();
    shown.Invoke();
}

void BannerDisplayHandler::HideAd() {
    // A banner that is not up has no show to end (hiding every banner around
    // a full-screen ad would otherwise end shows that never were).
    if (!IsShown()) return;
    drawing = {};
    hidden.Invoke();
}

void BannerDisplayHandler::Deinitialize() {
    drawing = {};
    GuiPassHost::Destroy();
}

void BannerDisplayHandler::Draw() {
    Engine::World* world = Core::World();
    if (world == nullptr) return;
    // The styles are made on the first draw and kept for later passes, with the background colour
    // the configuration holds at that moment.
    if (!boxStyle) {
        boxStyle = Engine::GuiStyle{};
        if (configuration) boxStyle->background = configuration->backgroundColor.ToColor();
        labelStyle = Engine::GuiStyle{};
        labelStyle->fontSize = 20;
    }
    if (!configuration) {
        Log::Info("no configuration");
        return;
    }
    auto& gui = world->GetSystem<Engine::Gui>();
    const float width = static_cast<float>(world->device().ScreenWidth());
    const float height = static_cast<float>(world->device().ScreenHeight());
    // On a 1000 x 2000 screen the box is at x 110, y 1800, 780 wide and 180 high, which leaves 20
    // pixels below it.
    const Engine::Rect box(BannerHorizMargin * width, (1.0f - BannerHeight - BannerBottomMargin) * height,
                           (1.0f - 2.0f * BannerHorizMargin) * width, BannerHeight * height);
    gui.Box(box, {}, *boxStyle);
    // The offsets are in pixels: for that box the button starts at x 770, y 1865, centred
    // vertically and 20 pixels from the right edge.
    const Engine::Rect button(box.x + box.width - 120.0f, box.y + box.height * 0.5f - 25.0f, 100.0f, 50.0f);
    if (gui.Button(button, "click")) {
        Engine::Log::Info(std::string("Banner clicked: ") + (isCrossPromo ? "Cross-Promotion" : "Mediation"));
        clicked.Invoke();
    }
    const double visible = world->time().realtimeSinceStartup() - showTime;
    gui.Label(Engine::Rect(box.x + 5.0f, box.y + 5.0f, box.width, box.height),
              Engine::TextFormat::FormatComposite("{0}\nImpression {1}\nVisible For {2:F2}s", configuration->adUnitHeader,
                                                  adCount, visible),
              *labelStyle);
}

}  // namespace Lumora::Advertisements::DummyProvider
