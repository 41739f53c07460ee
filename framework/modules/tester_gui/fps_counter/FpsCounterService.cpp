/*
 * Runs the frame-time measurement and decides when the graph is repainted and drawn. While
 * measuring, one update subscription adds each frame's time to the ring and another lets the
 * displayer repaint; a separate GUI subscription draws the picture while the graph is visible.
 * Measuring starts at initialization, when the tester GUI appears or when the graph is first
 * shown, whichever the settings and calls bring first. Hiding the graph ends the drawing but not
 * the measuring.
 */
#include "framework/modules/tester_gui/fps_counter/FpsCounterService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/TesterGUIDocumentHandler.h"
#include "framework/modules/tester_gui/configuration/PrefsParam.h"
#include "framework/modules/tester_gui/configuration/TesterGUIConfigNode.h"
#include "framework/modules/tester_gui_interface/ITesterGUIService.h"

namespace Lumora::TesterGUI::FpsCounter {

using Configuration::FPSCounterSettings;

namespace {

// Held in its bounds, with a warning naming the setting.
std::int32_t FpsCounterBounded(const char* name, std::int32_t value, std::int32_t low, std::int32_t high) {
    const std::int32_t bounded = std::clamp(value, low, high);
    if (bounded != value)
        Log::Warning("[FpsCounterService] " + std::string(name) + " " + std::to_string(value) + " is outside " +
                     std::to_string(low) + "-" + std::to_string(high) + "; using " + std::to_string(bounded));
    return bounded;
}

}  // namespace

void FpsCounterService::InitializeService() {
    Engine::World* world = ::Core::World();
    if (world == nullptr) {
        Log::Error("[FpsCounterService] No world to measure");
        FailInitialization();
        return;
    }
    auto node = Configuration::TesterGUIConfigNode::Current();
    // A private copy: the bounds applied below, and later opacity changes by the displayer, do not
    // reach the configuration node.
    settings_ = std::make_shared<FPSCounterSettings>(node->fpsCounterSettings);
    settings_->sampleCount = FpsCounterBounded("sampleCount", settings_->sampleCount, FPSCounterSettings::MinSampleCount,
                                               FPSCounterSettings::MaxSampleCount);
    settings_->textureHeight = FpsCounterBounded("textureHeight", settings_->textureHeight,
                                                 FPSCounterSettings::MinTextureHeight, FPSCounterSettings::MaxTextureHeight);
    // Must follow the bounding, because sampleCount sets both the ring's length and the texture's
    // width.
    samples_ = std::make_shared<FrameTimeBuffer>(settings_->sampleCount);
    displayer_ = std::make_unique<FpsGraphDisplayer>(settings_, samples_, *world);
    if (settings_->captureInTheBackground) StartMeasuring();
    else ListenToTesterGUIVisibility();
}

void FpsCounterService::ListenToTesterGUIVisibility() {
    auto tester = ::Core::GetService<ITesterGUIService>();
    if (!tester) return;
    // A token of life holding this. The handler keeps only a weak reference to it and cannot reach
    // the service once the token is reset.
    visibilityListener_ = std::make_shared<FpsCounterService*>(this);
    // The service has one handler slot: chain behind whoever holds it.
    tester->SetOnVisibilityChanged([previous = tester->OnVisibilityChanged(),
                                    listener = std::weak_ptr<FpsCounterService*>(visibilityListener_)](bool visible) {
        // Runs before the check of the token, so earlier handlers are still called after this
        // service has ended.
        if (previous) previous(visible);
        auto alive = listener.lock();
        if (!alive) return;
        FpsCounterService& self = **alive;
        if (visible) self.StartMeasuring();
        else if (self.stopMeasuringWhenTesterGuiIsHidden) self.StopMeasuring();
    });
}

// The update and GUI subscriptions capture this, so all three are dropped here. Resetting the
// token last silences the handler that stays in the tester GUI's slot.
void FpsCounterService::DeinitializeService() {
    StopMeasuring();
    // A restarted framework must not find an old graph still drawing.
    SetVisbile(false);
    visibilityListener_.reset();
}

void FpsCounterService::StartMeasuring() {
    // Several paths lead here; a second pair of subscriptions would add every frame twice.
    if (isMeasuring_) return;
    auto host = ::Core::GetService<Host::IEngineHostService>();
    // Leaves isMeasuring_ false, so a later call can try again.
    if (!host) return;
    isMeasuring_ = true;
    capture_ = host->Update().Subscribe([this] {
        if (Engine::World* world = ::Core::World()) samples_->Add(world->time().unscaledDeltaTime());
    });
    // Samples keep coming in while the graph is hidden; only the painting is skipped.
    redraw_ = host->Update().Subscribe([this] {
        if (isVisible_) displayer_->RedrawTexture();
    });
}

void FpsCounterService::StopMeasuring() {
    if (!isMeasuring_) return;
    isMeasuring_ = false;
    capture_.Reset();
    redraw_.Reset();
}

// Returns the stored edge held in 0-1: 1.2 becomes 1, and NaN becomes 0 because clamping would let
// it through. NaN compares unequal to everything, so it is reported too. Only the first bad edge
// is logged, since edges are read again at each showing.
float FpsCounterService::StoredEdge(const char* key, float defaultValue) {
    const float stored = Configuration::FloatParam(key, defaultValue).Value();
    const float edge = std::isnan(stored) ? 0.0f : std::clamp(stored, 0.0f, 1.0f);
    if (edge != stored && !reportedStoredEdge_) {
        reportedStoredEdge_ = true;
        Log::WarningFormat("[FpsCounterService] Stored {0} {1} is outside 0-1; using {2}", std::string(key), stored, edge);
    }
    return edge;
}

void FpsCounterService::SetVisbile(bool visible) {
    if (visible == isVisible_ || !displayer_) return;
    if (visible) {
        // Replaces whatever SetGraphPosition set before; the graph returns to its stored place
        // each time it is shown.
        displayer_->SetXStart(StoredEdge("fpsXStart", DefaultXStart));
        displayer_->SetXEnd(StoredEdge("fpsXEnd", DefaultXEnd));
        displayer_->SetYStart(StoredEdge("fpsYStart", DefaultYStart));
        displayer_->SetYEnd(StoredEdge("fpsYEnd", DefaultYEnd));
    }
    isVisible_ = visible;
    if (!visible) {
        onGui_.Reset();
        return;
    }
    if (TesterGUIDocumentHandler* handler = TesterGUIDocumentHandler::Instance())
        onGui_ = handler->OnGUIEvent.Subscribe([this] { displayer_->OnGUI(); });
    // Needed when background capture is off and the tester GUI has not yet started the measuring.
    StartMeasuring();
}

void FpsCounterService::PlaceFPSMarker() {
    // The marker takes a place in the ring like a frame, so it gets a column of its own and moves
    // along with its neighbours.
    if (samples_) samples_->Add(FpsGraphDisplayer::specialMarkerValue);
}

void FpsCounterService::PlaceFPSMarker(const std::string& description) {
    (void)description;
    PlaceFPSMarker();
}

void FpsCounterService::SetGraphPosition(float xStart, float xEnd, float yStart, float yEnd) {
    if (displayer_) displayer_->SetEdges(xStart, xEnd, yStart, yEnd);
}

}  // namespace Lumora::TesterGUI::FpsCounter
