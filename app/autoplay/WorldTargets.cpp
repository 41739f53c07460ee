/*
 * Copies the tap detector's current targets into named entries, finds one by prefix and taps its
 * stored point. The points date from the List call, so a tap from an old list can land elsewhere.
 */
#include "app/autoplay/WorldTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"

namespace App {

std::vector<WorldTargets::Target> WorldTargets::List(Engine::World& world) {
    std::vector<Target> targets;
    for (const auto& target : world.GetSystem<Engine::WorldTapDetector>().Targets()) {
        const Engine::Transform* parent = target.object->transform().parent();
        // An object without a parent is listed by its bare name, with no slash.
        targets.push_back({(parent ? parent->gameObject().name() + "/" : std::string()) + target.object->name(),
                           target.screenPoint, target.object});
    }
    return targets;
}

// The result points into `targets`, so it is valid only while that vector lives unchanged. A name
// shorter than the prefix simply fails to match.
const WorldTargets::Target* WorldTargets::Find(const std::vector<Target>& targets, std::string_view prefix) {
    for (const Target& target : targets)
        if (std::string_view(target.name).substr(0, prefix.size()) == prefix) return &target;
    return nullptr;
}

bool WorldTargets::Tap(Engine::World& world, const Target& target) {
    auto& taps = world.GetSystem<Engine::WorldTapDetector>();
    Engine::Ref<Engine::GameObject> reached;
    // Subscribed before the tap, because the answer is whatever object the detector reports during
    // it.
    Engine::Subscription watch = taps.tapped.Subscribe([&reached](Engine::GameObject& object) { reached = &object; });
    taps.Tap(target.point);
    return reached.Get() == target.object;
}

}  // namespace App
