/*
 * Taps a world target that shows both the VIP marker and a patience bar, provided videos are
 * enabled and neither an ad nor a panel is up. PanelShown recognises a panel by its close button
 * or by the indicators panel.
 */
#include "app/autoplay/VipAction.h"

#include <string_view>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/WorldMarks.h"
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/ui/ScreenDump.h"

namespace App {

bool VipAction::PanelShown(Engine::World& world) {
    for (const Engine::ScreenDump::Item& item : Engine::ScreenDump::List(world)) {
        const std::string_view id = item.id;
        if (id.starts_with("HUD/PipelineIndicators/IndicatorsPanel")) return true;
        if (item.kind != Engine::ScreenDump::Kind::Button) continue;
        // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole id is tested.
        const std::string_view last = id.substr(id.rfind('/') + 1);
        if (last.ends_with("Close") || last.ends_with("CloseButton")) return true;
    }
    return false;
}

bool VipAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (!videos_ || now < next_) return false;
    // Set before the screen checks, so a pass blocked by a panel also waits the full interval.
    next_ = now + RestaurantAutoplay::ActSeconds;
    if (AutoplayScreen::SimulatedAdShown(world) || PanelShown(world)) return false;
    auto& taps = world.GetSystem<Engine::WorldTapDetector>();
    // The first match ends the search even when its tap fails.
    for (const Engine::WorldTapDetector::Target& target : taps.Targets())
        if (WorldMarks::Shows(*target.object, WorldMarks::VipMarker) &&
            WorldMarks::Shows(*target.object, WorldMarks::PatienceBar))
            return taps.Tap(target.screenPoint);
    return false;
}

}  // namespace App
