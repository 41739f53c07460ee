/*
 * Builds the controls that steer the engine's clock: a slider and preset buttons for the time
 * scale, and a slider for the target frame rate. FillContent creates them, and from then on their
 * handlers do the work. Each handler looks the world up again instead of keeping a pointer to its
 * time, and holds labels and sliders weakly. The slider handlers write to the engine first and
 * then show the value read back from it.
 */
#include "framework/modules/tester_gui/foldouts/TimeFoldout.h"

#include <stdexcept>
#include <utility>

#include "engine/core/World.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Convert.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/TesterGUIService.h"

namespace Lumora::TesterGUI {

namespace {

Engine::Time* TimeOfCoreWorld() {
    Engine::World* world = ::Core::World();
    return world != nullptr ? &world->time() : nullptr;
}

}  // namespace

// The world must exist here because the first slider starts at its current time scale. The slider
// handlers run later and simply return when the world is gone.
void TimeFoldout::FillContent(const std::shared_ptr<IElementFactory>& factory) {
    Engine::Time* time = TimeOfCoreWorld();
    if (time == nullptr) throw std::runtime_error("no world to set the time of");

    std::weak_ptr<Engine::DocUi::Label> scaleLabel = factory->AddLabel("Time scale:");
    auto scale = factory->GetSlider("Time Scale:", 0.0f, 2.0f, time->timeScale());
    scale->valueChanged().Add([scaleLabel](float value) {
        Engine::Time* now = TimeOfCoreWorld();
        if (now == nullptr) return;
        now->SetTimeScale(value);
        // Reads the scale back, so the label shows what the engine holds even if that differs from
        // the slider's value.
        if (auto label = scaleLabel.lock()) label->text = Engine::TextFormat::FormatComposite("Time scale: {0}", now->timeScale());
    });
    factory->Add(scale);
    slider = scale;

    std::weak_ptr<Engine::DocUi::Label> rateLabel = factory->AddLabel("Target Frame Rate");
    auto rate = factory->GetSlider("Target Frame Rate", 5.0f, 60.0f, 60.0f);
    std::weak_ptr<Engine::DocUi::Slider> rateSlider = rate;
    rate->valueChanged().Add([rateLabel, rateSlider](float value) {
        Engine::Time* now = TimeOfCoreWorld();
        if (now == nullptr) return;
        now->SetTargetFrameRate(Engine::TextFormat::SaturatingToInt32(value));
        const int target = now->targetFrameRate();
        // Puts the slider on the whole number the engine took. A notifying set would raise this
        // handler again.
        if (auto shown = rateSlider.lock()) shown->SetValueWithoutNotify(static_cast<float>(target));
        if (auto label = rateLabel.lock()) label->text = Engine::TextFormat::FormatComposite("Target Frame Rate ={0}", target);
        if (auto service = ::Core::GetService<TesterGUIService>())
            service->DisplayStatus(Engine::TextFormat::FormatComposite("Set target frame rate = {0} ", target));
    });
    factory->Add(rate);
    slider2 = rate;

    // The buttons move the slider without a change and leave the label as it is.
    const std::pair<const char*, float> presets[] = {
        {"Freeze time", 0.0f}, {"Normal time", 1.0f}, {"Time Scale=0.25", 0.25f}, {"Time Scale=2", 2.0f}, {"Time Scale=4", 4.0f}};
    std::weak_ptr<Engine::DocUi::Slider> scaleSlider = scale;
    for (const auto& [label, value] : presets) {
        factory->AddButton(label, [scaleSlider, preset = value] {
            if (auto shown = scaleSlider.lock()) shown->SetValueWithoutNotify(preset);
            // The engine gets the preset itself, not the slider's reading: 4 is passed on although
            // the slider was made for 0 to 2.
            if (Engine::Time* now = TimeOfCoreWorld()) now->SetTimeScale(preset);
        });
    }
}

}  // namespace Lumora::TesterGUI
