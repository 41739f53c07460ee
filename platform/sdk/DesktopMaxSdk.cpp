/*
 * Simulates a mediation SDK with canvases, real-time delays and a queue of events. Load moves a
 * unit from None to Loading, or to Waiting before initialisation; OnFrame notices when it is due
 * and AnswerLoad settles it as Loaded or back to None. ShowFullscreen uses up a loaded unit and
 * fills showing_, which UpdateCountdown reads until OnClosePressed ends the show. Most events go
 * through Post and run at the end of OnFrame, so nothing advances unless OnFrame is called every
 * frame.
 */
#include "platform/sdk/DesktopMaxSdk.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplate.h"
#include "platform/sdk/MaxSdkAdView.h"

namespace Platform {

namespace {

constexpr const char* kDesktopMaxSdkContext = "DesktopMaxSdk";
// Frame times add up in floats: a hair short of a mark counts as reached.
constexpr double kDesktopMaxSdkTolerance = 1e-4;

const char* DesktopMaxSdkTitle(DesktopMaxSdk::Format format) {
    switch (format) {
        case DesktopMaxSdk::Format::Interstitial: return "Interstitial";
        case DesktopMaxSdk::Format::Rewarded: return "Rewarded video";
        case DesktopMaxSdk::Format::AppOpen: return "App open ad";
        case DesktopMaxSdk::Format::Banner: break;
    }
    return "Banner";
}

const char* DesktopMaxSdkFormatName(DesktopMaxSdk::Format format) {
    switch (format) {
        case DesktopMaxSdk::Format::Interstitial: return "INTER";
        case DesktopMaxSdk::Format::Rewarded: return "REWARDED";
        case DesktopMaxSdk::Format::AppOpen: return "APPOPEN";
        case DesktopMaxSdk::Format::Banner: break;
    }
    return "BANNER";
}

// Depth-first search below the object, which is not tested itself. The first match wins, so part
// names should be unique within a template.
Engine::GameObject* DesktopMaxSdkPart(Engine::GameObject& object, const std::string& name) {
    for (int i = 0, n = object.transform().childCount(); i < n; ++i) {
        Engine::GameObject& child = object.transform().GetChild(i).gameObject();
        if (child.name() == name) return &child;
        if (Engine::GameObject* found = DesktopMaxSdkPart(child, name)) return found;
    }
    return nullptr;
}

// A missing part, or one without a Text, is skipped silently, so a template may leave out a label.
void DesktopMaxSdkSetText(Engine::GameObject& root, const char* part, std::string text) {
    if (Engine::GameObject* object = DesktopMaxSdkPart(root, part))
        if (auto* label = object->GetComponent<Engine::Text>()) label->SetText(std::move(text));
}

}  // namespace

DesktopMaxSdk::DesktopMaxSdk(Engine::World& world) : world_(world) {}

DesktopMaxSdk::~DesktopMaxSdk() {
    // The canvases may outlive this SDK (another one put in): they stop calling it.
    if (showing_)
        if (MaxSdkAdView* view = showing_->view.Get()) view->onTap = nullptr;
    for (auto& [unit, canvas] : banners_)
        if (Engine::GameObject* object = canvas.Get())
            if (auto* view = object->GetComponent<MaxSdkAdView>()) view->onTap = nullptr;
}

double DesktopMaxSdk::Now() const { return world_.time().realtimeSinceStartup(); }

void DesktopMaxSdk::InitializeSdk() {
    // Repeated calls change nothing, whether initialisation is pending or done. Asked in frame 10,
    // it is reported by the first OnFrame at frame 11 or later.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    initFrame_ = world_.time().frameCount() + 1;
}

void DesktopMaxSdk::ShowMediationDebugger() {
    Engine::Log::Info("Mediation debugger: network " + std::string(NetworkName) + ", initialised " +
                          (initialized_ ? "yes" : "no"),
                      kDesktopMaxSdkContext);
}

// The unit is created on first use. It returns to None after a failed load or once its ad is
// shown, and only then does another Load start a new request.
void DesktopMaxSdk::Load(Format format, const std::string& adUnitId) {
    Unit& unit = units_[{format, adUnitId}];
    // A unit already loading or loaded is one request.
    if (unit.state != UnitState::None) return;
    if (initialized_) {
        unit.state = UnitState::Loading;
        // With the default delay of 1 second, a load asked at 12.0 is due at 13.0. The due time is
        // fixed here, so a later SetLoadDelay does not move it.
        unit.due = Now() + loadDelay_;
    } else {
        unit.state = UnitState::Waiting;
    }
}

bool DesktopMaxSdk::IsLoaded(Format format, const std::string& adUnitId) const {
    // Uses find and not operator[], so that asking about an unknown unit does not create one.
    auto it = units_.find({format, adUnitId});
    return initialized_ && it != units_.end() && it->second.state == UnitState::Loaded;
}

MaxAdInfo DesktopMaxSdk::InfoFor(Format format, const std::string& adUnitId, const std::string& placement) const {
    MaxAdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = DesktopMaxSdkFormatName(format);
    info.NetworkName = NetworkName;
    info.Placement = placement;
    info.CreativeIdentifier = "desktop-" + adUnitId;
    info.Revenue = revenue_[Index(format)];
    return info;
}

// Banner would fall into the default and get the app-open events, so callers must handle banners
// before coming here, as AnswerLoad does.
MaxFullscreenEvents& DesktopMaxSdk::EventsOf(Format format) {
    switch (format) {
        case Format::Interstitial: return interstitial_;
        case Format::Rewarded: return rewarded_;
        default: return appOpen_;
    }
}

// Runs as a posted event, some time after the unit came due, so the unit is looked up again by
// key.
void DesktopMaxSdk::AnswerLoad(Format format, const std::string& adUnitId) {
    auto it = units_.find({format, adUnitId});
    if (it == units_.end()) return;  // destroyed meanwhile
    Unit& unit = it->second;
    if (adUnitId.empty() || failLoads_[Index(format)]) {
        // Reset before the event is raised, so a handler can ask for the next load at once; Load
        // ignores a unit in any other state.
        unit.state = UnitState::None;
        MaxErrorInfo error;
        error.Code = adUnitId.empty() ? -5603 : 204;
        error.Message = adUnitId.empty() ? "No ad-unit id" : "No fill";
        error.AdLoadFailureInfo = error.Message;
        if (format == Format::Banner) banner_.OnAdLoadFailedEvent.Invoke(adUnitId, &error);
        else EventsOf(format).OnAdLoadFailedEvent.Invoke(adUnitId, &error);
        return;
    }
    unit.state = UnitState::Loaded;
    const MaxAdInfo info = InfoFor(format, adUnitId, {});
    if (format == Format::Banner) banner_.OnAdLoadedEvent.Invoke(adUnitId, &info);
    else EventsOf(format).OnAdLoadedEvent.Invoke(adUnitId, &info);
}

std::shared_ptr<const Engine::UiTemplate> DesktopMaxSdk::Template(const char* name,
                                                                 std::shared_ptr<const Engine::UiTemplate>& cache,
                                                                 bool& tried) {
    // The flag remembers failure as well as success: a template that cannot be loaded is logged
    // once and not looked for again.
    if (!tried) {
        tried = true;
        Engine::Resources resources(world_.paths().DataPath() / "resources");
        std::string error;
        cache = Engine::UiTemplate::Load(resources, name, &error);
        if (!cache) Engine::Log::Error(std::string("No canvas template ") + name + ": " + error, kDesktopMaxSdkContext);
    }
    return cache;
}

// Shows a loaded ad, or posts a display failure when another ad is up, the unit is not ready or
// the template is missing. Those failures leave the unit's state alone, so a loaded ad that was
// blocked by another can still be shown later.
void DesktopMaxSdk::ShowFullscreen(Format format, const std::string& adUnitId, const std::string& placement) {
    MaxFullscreenEvents& events = EventsOf(format);
    auto it = units_.find({format, adUnitId});
    const bool loaded = IsLoaded(format, adUnitId);
    // The template is only asked for when the ad could really be shown, so a failed attempt does
    // not load it needlessly.
    auto canvasTemplate = loaded && !showing_ ? Template(FullscreenTemplate, fullscreenTemplate_, fullscreenTried_) : nullptr;
    if (!canvasTemplate) {
        MaxErrorInfo error;
        error.Code = showing_ ? -23 : -24;
        error.Message = showing_ ? "Another ad is showing" : loaded ? "No canvas" : "Ad not ready";
        MaxAdInfo info = InfoFor(format, adUnitId, placement);
        // The event set is captured by reference, which holds because it is a member of this
        // object, like the queue. The id, error and info are copied, since the locals are gone
        // when the event runs.
        Post([&events, adUnitId, error, info] { events.OnAdDisplayFailedEvent.Invoke(adUnitId, &error, &info); });
        return;
    }
    // The iterator is valid here: a template was only fetched if IsLoaded had found this unit.
    it->second.state = UnitState::None;  // the shown ad is used up
    Engine::GameObject& canvas = canvasTemplate->Instantiate(world_, "MaxSdkAd " + std::string(DesktopMaxSdkTitle(format)));
    world_.DontDestroyOnLoad(canvas);
    auto& view = canvas.AddComponent<MaxSdkAdView>();
    view.onTap = [this] { OnAdTapped(); };
    if (Engine::GameObject* close = DesktopMaxSdkPart(canvas, "closeButton")) {
        if (auto* button = close->GetComponent<Engine::Button>()) button->onClick.AddPersistent([this] { OnClosePressed(); });
        // Hidden until UpdateCountdown finds that the duration has passed.
        close->SetActive(false);
    }
    DesktopMaxSdkSetText(canvas, "titleText", DesktopMaxSdkTitle(format));
    DesktopMaxSdkSetText(canvas, "placementText", placement);
    canvas.SetActive(true);
    showing_ = std::make_unique<Showing>();
    showing_->format = format;
    showing_->adUnitId = adUnitId;
    showing_->placement = placement;
    showing_->start = Now();
    showing_->duration = duration_[Index(format)];
    showing_->canvas = &canvas;
    showing_->view = &view;
    // Called at once so the first text is right without waiting for OnFrame. A format with zero
    // duration, such as AppOpen by default, gets its close button here.
    UpdateCountdown();
    const MaxAdInfo info = InfoFor(format, adUnitId, placement);
    Post([&events, adUnitId, info] {
        events.OnAdDisplayedEvent.Invoke(adUnitId, &info);
        events.OnAdRevenuePaidEvent.Invoke(adUnitId, &info);
    });
}

// Does nothing when no ad is showing or its canvas has been destroyed elsewhere.
void DesktopMaxSdk::UpdateCountdown() {
    Engine::GameObject* canvas = showing_ ? showing_->canvas.Get() : nullptr;
    if (canvas == nullptr) return;
    const double left = static_cast<double>(showing_->duration) - (Now() - showing_->start);
    Engine::GameObject* close = DesktopMaxSdkPart(*canvas, "closeButton");
    if (left <= kDesktopMaxSdkTolerance) {
        // The activeSelf test makes the switch from countdown to close button happen once and not
        // every frame.
        if (close != nullptr && !close->activeSelf()) {
            close->SetActive(true);
            DesktopMaxSdkSetText(*canvas, "countdownText", "");
        }
        return;
    }
    // Rounds up so the count does not reach 0 early: a 3 second ad after 1.2 seconds has 1.8 left
    // and reads "Close in 2". Taking off the tolerance keeps 2.00005 at 2 and not 3.
    DesktopMaxSdkSetText(*canvas, "countdownText", "Close in " + std::to_string(static_cast<int>(std::ceil(left - kDesktopMaxSdkTolerance))));
}

void DesktopMaxSdk::OnAdTapped() {
    if (!showing_) return;
    const MaxAdInfo info = InfoFor(showing_->format, showing_->adUnitId, showing_->placement);
    EventsOf(showing_->format).OnAdClickedEvent.Invoke(showing_->adUnitId, &info);
}

void DesktopMaxSdk::OnClosePressed() {
    if (!showing_) return;
    // The events come after the canvas is gone, in the next frame.
    const Format format = showing_->format;
    // Copied out together with the format and info, because EndShow frees showing_ and the posted
    // event runs later still.
    const std::string adUnitId = showing_->adUnitId;
    const MaxAdInfo info = InfoFor(format, adUnitId, showing_->placement);
    EndShow();
    Post([this, format, adUnitId, info] {
        // The reward comes before the hidden event, so a handler of the latter already knows
        // whether it was earned.
        if (format == Format::Rewarded) rewarded_.OnAdReceivedRewardEvent.Invoke(adUnitId, MaxReward{RewardLabel, 1}, &info);
        EventsOf(format).OnAdHiddenEvent.Invoke(adUnitId, &info);
    });
}

// Ends the show without raising events; OnClosePressed posts those itself. Resetting showing_ is
// what lets the next ShowFullscreen through.
void DesktopMaxSdk::EndShow() {
    if (!showing_) return;
    if (MaxSdkAdView* view = showing_->view.Get()) view->onTap = nullptr;
    if (Engine::GameObject* canvas = showing_->canvas.Get()) world_.Destroy(*canvas);
    showing_.reset();
}

void DesktopMaxSdk::CreateBanner(const std::string& adUnitId, BannerPosition) {
    // Clears an earlier banner of the same id along with its unit; without that, Load would see a
    // unit already in progress and start nothing.
    DestroyBanner(adUnitId);
    auto canvasTemplate = Template(BannerTemplate, bannerTemplate_, bannerTried_);
    if (canvasTemplate) {
        Engine::GameObject& canvas = canvasTemplate->Instantiate(world_, "MaxSdkBanner " + adUnitId);
        world_.DontDestroyOnLoad(canvas);
        auto& view = canvas.AddComponent<MaxSdkAdView>();
        view.onTap = [this, adUnitId] {
            const MaxAdInfo info = InfoFor(Format::Banner, adUnitId, {});
            banner_.OnAdClickedEvent.Invoke(adUnitId, &info);
        };
        canvas.SetActive(true);
        banners_[adUnitId] = &canvas;
    }
    // Requested even when the template is missing, so load events still arrive without a canvas.
    Load(Format::Banner, adUnitId);
}

void DesktopMaxSdk::ShowBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end() || !it->second) return;
    const bool wasShown = it->second->activeSelf();
    it->second->SetActive(true);
    // Revenue is paid when a hidden banner with a loaded unit becomes visible. Showing one that is
    // already visible pays nothing.
    if (!wasShown && IsLoaded(Format::Banner, adUnitId)) {
        const MaxAdInfo info = InfoFor(Format::Banner, adUnitId, {});
        Post([this, adUnitId, info] { banner_.OnAdRevenuePaidEvent.Invoke(adUnitId, &info); });
    }
}

void DesktopMaxSdk::HideBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it != banners_.end() && it->second) it->second->SetActive(false);
}

void DesktopMaxSdk::DestroyBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) {
        if (Engine::GameObject* canvas = it->second.Get()) {
            if (auto* view = canvas->GetComponent<MaxSdkAdView>()) view->onTap = nullptr;
            world_.Destroy(*canvas);
        }
        banners_.erase(it);
    }
    // Erased even if no canvas exists. An answer already queued for the unit then finds nothing in
    // AnswerLoad and is dropped.
    units_.erase({Format::Banner, adUnitId});
}

Engine::GameObject* DesktopMaxSdk::FullscreenCanvas() const { return showing_ ? showing_->canvas.Get() : nullptr; }

Engine::GameObject* DesktopMaxSdk::BannerCanvas(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it != banners_.end() ? it->second.Get() : nullptr;
}

// The order matters: initialisation first, so waiting loads get their due time, then due loads,
// the countdown and last the queue. An answer posted by the due-load walk therefore runs within
// the same call.
void DesktopMaxSdk::OnFrame() {
    if (initializing_ && world_.time().frameCount() >= initFrame_) {
        initializing_ = false;
        // Set before the event is raised, so a handler that calls Load gets a running request and
        // not a waiting one.
        initialized_ = true;
        for (auto& [key, unit] : units_)
            if (unit.state == UnitState::Waiting) {
                unit.state = UnitState::Loading;
                // The delay counts from initialisation, not from when the load was asked.
                unit.due = Now() + loadDelay_;
            }
        sdkInitialized_.Invoke();
    }
    if (initialized_) {
        // Adding the tolerance lets a load due at 13.0 pass at 12.99995.
        const double now = Now() + kDesktopMaxSdkTolerance;
        for (auto& [key, unit] : units_)
            if (unit.state == UnitState::Loading && unit.due <= now) {
                // Also keeps the unit from being posted twice, and Load still treats it as busy.
                // It cannot be restarted as a waiting load, since the initialisation block above
                // runs once.
                unit.state = UnitState::Waiting;  // answered below, outside the walk
                Post([this, format = key.first, adUnitId = key.second] { AnswerLoad(format, adUnitId); });
            }
    }
    if (showing_) UpdateCountdown();
    if (events_.empty()) return;
    // An event may post more: those wait for the next frame.
    running_.swap(events_);
    // Post appends to events_ and not to the list walked here, so events may post freely without
    // disturbing the loop.
    for (auto& event : running_) event();
    running_.clear();
}

}  // namespace Platform
