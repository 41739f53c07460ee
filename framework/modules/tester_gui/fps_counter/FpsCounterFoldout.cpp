/*
 * Builds the panel that controls the FPS graph and the target frame rate. FillContent creates the
 * controls and applies the edge values to the graph. The handlers look up the service or its
 * displayer at each call and leave the graph alone when there is none. A position preset only sets
 * the four edge sliders, whose own change handlers then move the graph. The frame rate goes
 * through SetFrameRate, which is public and keeps engine and slider in step.
 */
#include "framework/modules/tester_gui/fps_counter/FpsCounterFoldout.h"

#include <array>
#include <string>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/TesterGUIService.h"
#include "framework/modules/tester_gui/fps_counter/FpsCounterService.h"

namespace Lumora::TesterGUI::FpsCounter {

namespace {

std::shared_ptr<FpsCounterService> FpsFoldoutService() { return ::Core::GetService<FpsCounterService>(); }

// Null both without the service and before it has started, so callers need a single check.
FpsGraphDisplayer* FpsFoldoutDisplayer() {
    auto service = FpsFoldoutService();
    return service ? service->displayer() : nullptr;
}

// One row per edge slider. The member pointer lets a single loop in FillContent wire all four
// sliders to their setters.
struct FpsFoldoutEdge {
    const char* label;
    const char* key;
    float defaultValue;
    void (FpsGraphDisplayer::*set)(float);
};

// The panel's defaults are the top preset.
constexpr std::array<FpsFoldoutEdge, 4> FpsFoldoutEdges{{
    {"X Start", "fpsXStart", 0.025f, &FpsGraphDisplayer::SetXStart},
    {"X End", "fpsXEnd", 0.98f, &FpsGraphDisplayer::SetXEnd},
    {"Y Start", "fpsYStart", 0.01f, &FpsGraphDisplayer::SetYStart},
    {"Y End", "fpsYEnd", 0.12f, &FpsGraphDisplayer::SetYEnd},
}};
// Same order as the rows of FpsFoldoutEdges: preset values are matched to sliders by index alone.
constexpr std::array<float, 4> FpsFoldoutTopPreset{0.025f, 0.98f, 0.01f, 0.12f};
constexpr std::array<float, 4> FpsFoldoutBottomPreset{0.02f, 0.98f, 0.86f, 0.95f};

}  // namespace

void FpsCounterFoldout::FillContent(const std::shared_ptr<IElementFactory>& factory) {
    // The buttons follow their own clicks, not the graph's state.
    auto show = factory->GetButton("Show Fps Counter", nullptr);
    auto hide = factory->GetButton("Hide Fps Counter", nullptr);
    // The handlers sit in the buttons' own click events, so shared pointers captured there would
    // keep the buttons alive in a circle.
    std::weak_ptr<Engine::DocUi::Button> showRef = show, hideRef = hide;
    const auto toggle = [showRef, hideRef](bool visible) {
        if (auto service = FpsFoldoutService()) service->SetVisbile(visible);
        if (auto button = showRef.lock()) button->SetEnabled(!visible);
        if (auto button = hideRef.lock()) button->SetEnabled(visible);
    };
    show->clicked().Add([toggle] { toggle(true); });
    hide->clicked().Add([toggle] { toggle(false); });
    hide->SetEnabled(false);
    factory->Add(show);
    factory->Add(hide);

    auto opacity = factory->GetSlider("Opacity", "fpsOpacity", 0.8f, [](float value) {
        if (auto* displayer = FpsFoldoutDisplayer()) displayer->SetOpacity(value);
    });
    opacity->SetLowValue(0.2f);
    factory->Add(opacity);

    auto positioning = factory->GetSubFactory("Positioning");
    std::array<IElementFactory::SliderPtr, 4> edges;
    for (std::size_t i = 0; i < FpsFoldoutEdges.size(); ++i) {
        const FpsFoldoutEdge& edge = FpsFoldoutEdges[i];
        edges[i] = positioning->GetSlider(edge.label, edge.key, edge.defaultValue, [set = edge.set](float value) {
            if (auto* displayer = FpsFoldoutDisplayer()) (displayer->*set)(value);
        });
        positioning->Add(edges[i]);
    }
    // Applies the sliders' starting values with one recomputation instead of four. The indices
    // must follow the parameter order of SetEdges.
    if (auto* displayer = FpsFoldoutDisplayer())
        displayer->SetEdges(edges[0]->value(), edges[1]->value(), edges[2]->value(), edges[3]->value());
    std::array<std::weak_ptr<Engine::DocUi::Slider>, 4> edgeRefs{edges[0], edges[1], edges[2], edges[3]};
    const auto preset = [edgeRefs](const std::array<float, 4>& values) {
        // Each through its change: stored and applied, in edge order.
        for (std::size_t i = 0; i < edgeRefs.size(); ++i)
            if (auto slider = edgeRefs[i].lock()) slider->SetValue(values[i]);
    };
    positioning->AddButton("Position on top", [preset] { preset(FpsFoldoutTopPreset); });
    // Between two sets the edges may be crossed: going from top to bottom, Y Start is 0.86 while Y
    // End is still 0.12. The displayer sorts each pair, so the height stays positive until Y End
    // becomes 0.95.
    positioning->AddButton("Position on Bottom", [preset] { preset(FpsFoldoutBottomPreset); });

    frameRateSlider = factory->GetSlider("Target Frame Rate", 5.0f, 60.0f, 60.0f);
    // Holds a bare this, so the foldout must outlive any change of the slider. The cast truncates:
    // 59.9 sets 59, and SetFrameRate moves the slider to 59 as well.
    frameRateSlider->valueChanged().Add([this](float value) {
        SetFrameRate(static_cast<int>(value));
        Engine::World* world = ::Core::World();
        if (auto service = ::Core::GetService<TesterGUIService>(); service && world != nullptr)
            service->DisplayStatus("Set target frame rate = " + std::to_string(world->time().targetFrameRate()) + " ");
    });
    factory->Add(frameRateSlider);

    factory->AddButton("Place marker", [] {
        if (auto service = FpsFoldoutService()) service->PlaceFPSMarker();
    });
}

void FpsCounterFoldout::SetFrameRate(int frameRate) {
    if (Engine::World* world = ::Core::World()) world->time().SetTargetFrameRate(frameRate);
    // Null until FillContent has run. A notifying set would come back here through the slider's
    // change handler.
    if (frameRateSlider) frameRateSlider->SetValueWithoutNotify(static_cast<float>(frameRate));
}

}  // namespace Lumora::TesterGUI::FpsCounter
