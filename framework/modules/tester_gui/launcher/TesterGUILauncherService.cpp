/*
 * Watches the pointer each frame and opens the tester GUI once the configured corners have been
 * visited in order. Setup waits until the core is initialized, then copies the configuration and
 * subscribes to the host's update. Each update first checks the screen orientation and, on a
 * change, schedules new corner zones for a later frame; then it passes the pointer position on to
 * be matched against the sequence. Progress lives in three fields that change together: the index
 * reached, the corner expected next and the corner seen last.
 */
#include "framework/modules/tester_gui/launcher/TesterGUILauncherService.h"

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineWaits.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui/TesterGUIDocumentHandler.h"
#include "framework/modules/tester_gui/configuration/TesterGUIConfigNode.h"
#include "framework/modules/tester_gui_interface/ITesterGUIService.h"

namespace Lumora::TesterGUI::Launcher {

namespace {

// A template because the zones type is private to the service and cannot be named here; the
// argument deduces it. The weak pointer lets the service go away during the wait, in which case
// nothing is calculated.
template <class Zones>
Engine::Routine LauncherRecalculateAfterFrame(std::weak_ptr<Zones> zones) {
    co_await Engine::NextFrame();
    auto target = zones.lock();
    Engine::World* world = ::Core::World();
    if (target && world != nullptr) target->Calculate(world->device());
}

}  // namespace

// The y axis grows upwards. With a corner size of 0.2 on a 1000 x 2000 screen, topLeft becomes
// (200, 1600) and bottomRight (800, 400), so each zone covers a fifth of the width and of the
// height.
void TesterGUILauncherService::CornerZones::Calculate(const Engine::Device& device) {
    orientation = device.Orientation();
    const float w = static_cast<float>(device.ScreenWidth());
    const float h = static_cast<float>(device.ScreenHeight());
    const float c = cornerSize;
    topLeft = {c * w, (1.0f - c) * h};
    bottomLeft = {c * w, c * h};
    topRight = {(1.0f - c) * w, (1.0f - c) * h};
    bottomRight = {(1.0f - c) * w, c * h};
    computed = true;
}

void TesterGUILauncherService::InitializeService() {
    if (::Core::IsInitialized()) {
        OnCoreInitialized();
    } else {
        initializationSucceeded_ = ::Core::InitializationSucceeded().Subscribe([this] { OnCoreInitialized(); });
    }
}

void TesterGUILauncherService::OnCoreInitialized() {
    initializationSucceeded_.Reset();
    auto node = Configuration::TesterGUIConfigNode::Current();
    configuration = node->launcherConfiguration;
    zones_->cornerSize = configuration.cornerSize;
    // With fewer than three corners the update is not subscribed, so isWatching() stays false and
    // no gesture is tracked.
    if (!configuration.sequence || configuration.sequence->size() < 3) {
        Log::InfoFormat("[{0}] Not starting, sequence too short", std::string("TesterGUILauncherService"));
        return;
    }
    if (!node->generalConfiguration.disableTesterGUI) {
        if (auto host = ::Core::GetService<Host::IEngineHostService>())
            update_ = host->Update().Subscribe([this] { OnUpdate(); });
    }
    nextCorner_ = configuration.sequence->front();
}

// Both callbacks capture a bare this, so the subscriptions must be dropped before the service goes
// away.
void TesterGUILauncherService::DeinitializeService() {
    initializationSucceeded_.Reset();
    update_.Reset();
}

void TesterGUILauncherService::OnUpdate() {
    Engine::World* world = ::Core::World();
    if (world == nullptr) return;
    const Engine::Device& device = world->device();
    // The orientation is empty at first, so the first update also triggers a calculation. Storing
    // the new value here at once keeps the following frames from starting another routine while
    // the first is still waiting.
    if (!zones_->orientation || *zones_->orientation != device.Orientation()) {
        zones_->orientation = device.Orientation();
        RecalculateScreen();
    }
    const Engine::Input& input = world->GetSystem<Engine::Input>();
    if (device.platformKind() != Engine::PlatformKind::Mobile) {
        // The frame of the press only resets; positions count from the next frame on which the
        // button is still held.
        if (input.GetMouseButtonDown(0)) {
            ResetTracking();
            return;
        }
        if (!input.GetMouseButton(0)) return;
        TrackTouch(input.MousePosition());
        return;
    }
    if (input.TouchCount() == 0) return;
    // Only the first touch is followed. Phases other than Began and Moved leave the progress as it
    // is.
    const Engine::Touch& touch = input.GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Began) ResetTracking();
    else if (touch.phase == Engine::TouchPhase::Moved) TrackTouch(touch.position);
}

void TesterGUILauncherService::RecalculateScreen() {
    auto host = ::Core::GetService<Host::IEngineHostService>();
    if (host) host->StartRoutine(LauncherRecalculateAfterFrame(std::weak_ptr<CornerZones>(zones_)));
}

// Borders belong to the zones. With the zones of a 1000 x 2000 screen and corner size 0.2, (200,
// 1600) is TopLeft and (500, 1800) is None, being between the two upper zones.
ScreenCorner TesterGUILauncherService::GetCorner(Engine::Vector2 point) const {
    const CornerZones& z = *zones_;
    const float left = z.topLeft.x, right = z.topRight.x, bottom = z.bottomLeft.y, top = z.topLeft.y;
    if (point.x <= left && point.y >= top) return ScreenCorner::TopLeft;
    if (point.x <= left && point.y <= bottom) return ScreenCorner::BottomLeft;
    if (point.x >= right && point.y >= top) return ScreenCorner::TopRight;
    if (point.x >= right && point.y <= bottom) return ScreenCorner::BottomRight;
    return ScreenCorner::None;
}

// For the sequence TopLeft, TopRight, BottomRight: entering TopLeft raises the index to 1 and
// expects TopRight; further points there equal lastCorner_ and are ignored. Crossing the middle
// stores None but keeps the index. TopRight makes it 2, BottomRight 3, which equals the size, so
// the GUI opens and tracking resets.
void TesterGUILauncherService::TrackTouch(Engine::Vector2 point) {
    // Before the zones exist every point would read as a corner.
    if (!zones_->computed || !configuration.sequence) return;
    const auto& sequence = *configuration.sequence;
    const ScreenCorner corner = GetCorner(point);
    if (currentSequenceIndex_ >= static_cast<int>(sequence.size()) || corner == lastCorner_) return;
    lastCorner_ = corner;
    if (corner == nextCorner_) {
        ++currentSequenceIndex_;
        if (currentSequenceIndex_ < static_cast<int>(sequence.size())) {
            nextCorner_ = sequence[static_cast<std::size_t>(currentSequenceIndex_)];
            return;
        }
        ShowTesterGUI();
        ResetTracking();
        return;
    }
    if (corner == ScreenCorner::None) return;
    // The reset also clears lastCorner_, so the next point in this same corner is judged afresh.
    // If it is the first corner of the sequence, it then counts as a new start.
    ResetTracking();
}

void TesterGUILauncherService::ResetTracking() {
    currentSequenceIndex_ = 0;
    if (configuration.sequence && !configuration.sequence->empty()) nextCorner_ = configuration.sequence->front();
    lastCorner_ = ScreenCorner::None;
}

void TesterGUILauncherService::ShowTesterGUI() {
    if (auto service = ::Core::GetService<ITesterGUIService>()) service->Show();
}

void TesterGUILauncherService::HideTesterGUI() {
    if (auto service = ::Core::GetService<ITesterGUIService>()) service->Hide();
}

// Visibility is asked from the document handler, not remembered here, so the toggle also follows a
// GUI opened or closed by other means.
void TesterGUILauncherService::ToggleTesterGUI() {
    if (TesterGUIDocumentHandler::isVisible()) HideTesterGUI();
    else ShowTesterGUI();
}

}  // namespace Lumora::TesterGUI::Launcher
