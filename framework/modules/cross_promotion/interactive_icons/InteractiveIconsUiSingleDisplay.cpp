/*
 * Shows one promoted icon on a canvas image and replaces it on request or after a tap. At start
 * the displays put themselves into a shared static queue, and one of them runs the pass that waits
 * for the service and starts the others' loading in priority order. Loads go through ShowLoaded,
 * which waits for the picture and shows it only if its icon is still the current one.
 * SetVisibility is the one place that changes the canvas group and raises the events.
 */
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIconsUiSingleDisplay.h"

#include "engine/time/RoutineWaits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/interactive_icons/IconDisplay.h"
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIcon.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo::InteractiveIconsUI {

namespace {

std::uint64_t& SingleDisplaySerials() {
    static std::uint64_t next = 0;
    return next;
}

// Null when there is no service, when it has no ad to give, or when the ad is of another type.
std::shared_ptr<InteractiveIcons::InteractiveIcon> SingleDisplayTakeIcon() {
    auto service = ::Core::GetService<CrossPromoService>();
    if (!service) return nullptr;
    return std::dynamic_pointer_cast<InteractiveIcons::InteractiveIcon>(service->GetAd(AdUnit::InteractiveIcon));
}

}  // namespace

// Serials start at 1 and rise with each display made, which gives Waiting its order.
InteractiveIconsUiSingleDisplay::InteractiveIconsUiSingleDisplay() : serial_(++SingleDisplaySerials()) {}

Utility::PriorityQueue<InteractiveIconsUiSingleDisplay::Waiting>& InteractiveIconsUiSingleDisplay::InitQueue() {
    static Utility::PriorityQueue<Waiting> queue;
    return queue;
}

bool& InteractiveIconsUiSingleDisplay::alreadyStartedInit() {
    static bool running = false;
    return running;
}

// The pass sets this flag and leaves it set when it ends, so a waking display clears it to let a
// new pass start.
void InteractiveIconsUiSingleDisplay::Awake() { alreadyStartedInit() = false; }

void InteractiveIconsUiSingleDisplay::Start() { StartRoutine(StartUp()); }

Engine::Routine InteractiveIconsUiSingleDisplay::StartUp() {
    SetVisibility(false);
    // Queued before the flag is checked, so that the display is in the queue whether it runs the
    // pass itself or leaves that to another.
    if (loadAdAtStart) InitQueue().Enqueue(Waiting{Engine::Ref<InteractiveIconsUiSingleDisplay>(this), serial_}, static_cast<float>(priority));
    if (!alreadyStartedInit()) co_await StartUpPass();
}

Engine::Routine InteractiveIconsUiSingleDisplay::StartUpPass() {
    // Set before the first wait: displays that start later in this frame see it and merely queue.
    // If priorities 2 and 1 start in that order, the first runs the pass, but 1 is taken from the
    // queue before 2.
    alreadyStartedInit() = true;
    // The displays that start in this frame are all queued before the first one loads.
    Engine::NextFrame frame;
    co_await frame;
    Engine::Until available([] {
        auto service = ::Core::GetService<CrossPromoService>();
        return service && service->IsAdAvailable(AdUnit::InteractiveIcon);
    });
    co_await available;
    while (!InitQueue().Empty()) {
        const Waiting waiting = InitQueue().Dequeue();
        // The handle is null if the display went away while queued. The load runs as the display's
        // own routine, so its Unload can stop it.
        if (auto* display = waiting.display.Get()) display->StartRoutine(display->LoadAd());
    }
}

Engine::Routine InteractiveIconsUiSingleDisplay::LoadAd() {
    Engine::Until service([] { return ::Core::GetService<CrossPromoService>() != nullptr; });
    co_await service;
    auto icon = SingleDisplayTakeIcon();
    if (!icon) co_return;
    ad_ = icon;
    co_await ShowLoaded(std::move(icon));
}

// If no new icon is to be had, the old one is destroyed all the same and the display stays hidden.
Engine::Routine InteractiveIconsUiSingleDisplay::NextIcon() {
    // The new icon first, then the old one goes: the new one promotes another app.
    auto next = SingleDisplayTakeIcon();
    if (ad_) ad_->Destroy();
    ad_ = next;
    SetVisibility(false);
    if (next) co_await ShowLoaded(std::move(next));
}

Engine::Routine InteractiveIconsUiSingleDisplay::ShowLoaded(std::shared_ptr<InteractiveIcons::InteractiveIcon> icon) {
    icon->Show();
    // A picture that could not be loaded ends the wait too: the display stays hidden.
    Engine::Until loaded([icon] {
        const IconDisplay* display = icon->Display();
        // No display means the icon was destroyed meanwhile, which must end the wait as well.
        return display == nullptr || display->LoadFinished();
    });
    co_await loaded;
    // Another NextIcon may have replaced the icon during the wait; a late load must not show in
    // its stead.
    if (ad_ != icon || icon->Display() == nullptr || !icon->Display()->IsReady()) co_return;
    PutTexture();
    SetVisibility(true);
}

void InteractiveIconsUiSingleDisplay::PutTexture() {
    if (auto* raw = image.Get(); raw != nullptr && ad_) raw->SetTexture(ad_->Tex());
}

// A forced hide wins over `flag`, so a load that finishes after Hide stays invisible. An event is
// raised on each call, even when nothing changed.
void InteractiveIconsUiSingleDisplay::SetVisibility(bool flag) {
    isVisible_ = flag && !forceHide_;
    if (auto* group = canvasGroup.Get()) {
        group->SetAlpha(isVisible_ ? 1.0f : 0.0f);
        group->SetInteractable(isVisible_);
    }
    if (isVisible_) shown_.Invoke(*this);
    else hidden_.Invoke(*this);
}

// The forced hide is lifted first, since SetVisibility reads it. Hide leaves the icon itself
// visible, so a loaded icon is shown again without fetching another.
void InteractiveIconsUiSingleDisplay::Show() {
    forceHide_ = false;
    if (ad_ && ad_->IsVisible()) {
        PutTexture();
        SetVisibility(true);
        return;
    }
    StartRoutine(NextIcon());
}

void InteractiveIconsUiSingleDisplay::Hide() {
    forceHide_ = true;
    SetVisibility(false);
}

void InteractiveIconsUiSingleDisplay::NextAd() { StartRoutine(NextIcon()); }

// Routines stop first, or a waiting one could put in a new icon after this one is released.
void InteractiveIconsUiSingleDisplay::Unload() {
    StopAllRoutines();
    if (ad_) ad_->Destroy();
    ad_.reset();
}

void InteractiveIconsUiSingleDisplay::OnDestroy() { Unload(); }

void InteractiveIconsUiSingleDisplay::OnPointerClick(const Engine::PointerEventData&) {
    // The click keeps its own hold on the icon, so NextIcon may destroy and replace it while the
    // service is still working.
    if (ad_) ad_->Click();
    StartRoutine(NextIcon());
}

}  // namespace Lumora::CrossPromo::InteractiveIconsUI
