/*
 * Runs a simulated full-screen ad on an instantiated canvas. BindParts comes first, then
 * SetConfig, which copies the timings and fills in the header and colour, then ShowAd, which
 * activates the object and starts ShowRoutine. The routine fills the progress bar, reveals the
 * close button and, if configured, counts down to closing. The button, HideAd and the countdown
 * all end in Close, which raises the hidden event.
 */
#include "framework/extras/dummy_ads_provider/AdvertisementsDummyUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/time/RoutineWaits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/extras/dummy_ads_provider/AdvertisementsDummyConfigNode.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Advertisements::DummyProvider {

namespace {

// Frame times add up in floats: a hair short of a mark counts as reached.
constexpr double DummyUITolerance = 1e-4;

// Depth-first search below the object, which is not tested itself. A child's whole subtree is
// searched before its next sibling, so with duplicate names the first in that order wins.
Engine::GameObject* DummyUIFindPart(Engine::GameObject& object, const std::string& name) {
    for (int i = 0, n = object.transform().childCount(); i < n; ++i) {
        Engine::GameObject& child = object.transform().GetChild(i).gameObject();
        if (child.name() == name) return &child;
        if (Engine::GameObject* found = DummyUIFindPart(child, name)) return found;
    }
    return nullptr;
}

template <class T>
T* DummyUIPart(Engine::GameObject& root, const char* name) {
    Engine::GameObject* part = DummyUIFindPart(root, name);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

}  // namespace

// A part that is missing, or lacks the expected component, leaves its reference empty; the code
// that uses the parts checks for this, so a template may omit some.
void AdvertisementsDummyUI::BindParts() {
    Engine::GameObject& root = gameObject();
    progressSlider = DummyUIPart<Engine::Slider>(root, "progressSlider");
    closeButton = DummyUIPart<Engine::Button>(root, "closeButton");
    headerText = DummyUIPart<Engine::Text>(root, "headerText");
    contentText = DummyUIPart<Engine::Text>(root, "contentText");
    placementText = DummyUIPart<Engine::Text>(root, "placementText");
    background = DummyUIPart<Engine::Image>(root, "background");
}

void AdvertisementsDummyUI::Start() {
    if (Engine::Button* button = closeButton.Get()) {
        // The button keeps this handler, so it captures a checked reference rather than a bare
        // this, which could outlive the component.
        Engine::Ref<AdvertisementsDummyUI> self(this);
        button->onClick.AddPersistent([self] {
            if (!self) return;
            Engine::Log::Info("close clicked");
            self->Close();
        });
    }
    auto node = AdvertisementsDummyConfigNode::Current();
    if (node && node->runFullscreenAdsHalfScale && transform().childCount() > 0)
        transform().GetChild(0).SetLocalScale({HalfScale, HalfScale, HalfScale});
}

// A tap only reports the click; the ad stays open.
void AdvertisementsDummyUI::OnPointerClick(const Engine::PointerEventData&) { clicked.Invoke(); }

// A null configuration leaves the earlier timings and texts in place but turns auto-close off,
// since ShowRoutine reads that value from the record.
void AdvertisementsDummyUI::SetConfig(std::shared_ptr<DummyAdConfiguration> configuration) {
    lastConfiguration = std::move(configuration);
    if (!lastConfiguration) {
        Engine::Log::Info("NO CONFIG Dummy");
        return;
    }
    if (!headerText) Engine::Log::Info("NO HEADER");
    // These two timings are copied, so later changes to the shared record do not reach them until
    // the next SetConfig. The auto-close time is read live when the bar is full.
    duration = lastConfiguration->duration;
    closeButtonAfterSeconds = lastConfiguration->closeButtonAfterSeconds;
    if (Engine::Text* header = headerText.Get()) header->SetText(lastConfiguration->adUnitHeader);
    // The text "[]" stands for no content and is shown as blank.
    SetContent(lastConfiguration->contentString == "[]" ? std::string() : lastConfiguration->contentString);
    if (Engine::Image* image = background.Get()) image->SetColor(lastConfiguration->backgroundColor.ToColor());
}

// Activation comes before the routine starts, so listeners to the shown event find the ad already
// active.
void AdvertisementsDummyUI::ShowAd(const std::string& placement) {
    if (Engine::Text* text = placementText.Get()) text->SetText(placement);
    gameObject().SetActive(true);
    StartRoutine(ShowRoutine(placement));
}

// Destroys the whole canvas, this component included; pointers from CreateAdShowerInstance must
// not be used afterwards.
void AdvertisementsDummyUI::Deinitialize() { world().Destroy(gameObject()); }

// Deactivates first, so listeners to the hidden event see the ad already gone. There is no check
// for an open ad: each call raises the event.
void AdvertisementsDummyUI::Close() {
    gameObject().SetActive(false);
    hidden.Invoke();
}

void AdvertisementsDummyUI::SetContent(const std::string& text) {
    if (Engine::Text* content = contentText.Get()) content->SetText(text);
}

void AdvertisementsDummyUI::SetCloseButtonShown(bool value) {
    if (Engine::Button* button = closeButton.Get()) button->gameObject().SetActive(value);
}

// Takes the placement by value because the routine can outlive the call that started it, and a
// reference might then dangle.
Engine::Routine AdvertisementsDummyUI::ShowRoutine(std::string placement) {
    shown.Invoke();
    const Engine::Time& time = world().time();
    const double start = time.time();
    SetCloseButtonShown(false);
    ++displayConunt;
    SetContent(Engine::TextFormat::FormatComposite("Placement:'{0}' Display count: {1}", placement, displayConunt));
    // With a duration of 5, an elapsed time of 4.99995 ends the loop, as the tolerance lifts it
    // past 5. A duration of 0 skips the loop, and with it the division by zero.
    for (double elapsed = 0.0; elapsed + DummyUITolerance < duration; elapsed = time.time() - start) {
        if (Engine::Slider* bar = progressSlider.Get()) bar->SetValue(static_cast<float>(elapsed / duration));
        // Here the tolerance delays instead: with a mark of 2 seconds, 2.00005 is still too early
        // and 2.0002 shows the button.
        if (elapsed > closeButtonAfterSeconds + DummyUITolerance) SetCloseButtonShown(true);
        co_await Engine::NextFrame();
    }
    if (Engine::Slider* bar = progressSlider.Get()) bar->SetValue(1.0f);
    const float autoClose = lastConfiguration ? lastConfiguration->autoCloseAfterSeconds : 0.0f;
    if (autoClose <= 0.0f) {
        // Only the close button ends it now.
        SetCloseButtonShown(true);
        co_return;
    }
    const double countdownStart = time.time();
    // The text uses the previous frame's time, so the countdown opens at the full value and never
    // goes negative. With 3 seconds and frames 0.5 apart, the passes show 3.00, 2.50 and so on;
    // the last shows 0.50 and then closes.
    double previous = countdownStart;
    for (;;) {
        co_await Engine::NextFrame();
        const double now = time.time();
        // Still measured from the start of the show, not of the countdown: with a duration of 5
        // and a button mark of 7, the button appears about 2 seconds into the countdown.
        if (now - start > closeButtonAfterSeconds + DummyUITolerance) SetCloseButtonShown(true);
        SetContent(Engine::TextFormat::FormatComposite("Auto close in {0:F2}s", autoClose - (previous - countdownStart)));
        if (now - countdownStart + DummyUITolerance >= autoClose) break;
        previous = now;
    }
    Close();
}

}  // namespace Lumora::Advertisements::DummyProvider
