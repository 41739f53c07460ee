#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "framework/modules/foundation/PriorityQueue.h"

namespace Engine {
class CanvasGroup;
class RawImage;
}  // namespace Engine

namespace Lumora::CrossPromo::InteractiveIcons {
class InteractiveIcon;
}

namespace Lumora::CrossPromo::InteractiveIconsUI {

// One interactive icon on a canvas image. The displays of a scene load in
// priority order at start (lowest first, so they get the apps first); a tap
// clicks the icon and puts an icon of another app in its place. Main thread.
class InteractiveIconsUiSingleDisplay final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    // A display waiting for the start-up pass; ordered by when it was made.
    struct Waiting {
        Engine::Ref<InteractiveIconsUiSingleDisplay> display;
        std::uint64_t serial = 0;
        bool operator<(const Waiting& other) const { return serial < other.serial; }
    };

    InteractiveIconsUiSingleDisplay();
    // Holds an icon of its own: never copied.
    InteractiveIconsUiSingleDisplay(const InteractiveIconsUiSingleDisplay&) = delete;

    bool loadAdAtStart = true;
    // Lower values load first.
    int priority = 1;
    Engine::Ref<Engine::RawImage> image;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    // The displays waiting for their start-up load; whether a start-up pass is running.
    static Utility::PriorityQueue<Waiting>& InitQueue();
    static bool& alreadyStartedInit();

    Engine::Event<InteractiveIconsUiSingleDisplay&>& Shown() { return shown_; }
    Engine::Event<InteractiveIconsUiSingleDisplay&>& Hidden() { return hidden_; }
    bool IsVisible() const { return isVisible_; }
    bool forceHide() const { return forceHide_; }
    const std::shared_ptr<InteractiveIcons::InteractiveIcon>& ad() const { return ad_; }

    void Show();
    void Hide();
    void NextAd();
    void Unload();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;

private:
    Engine::Routine StartUp();
    static Engine::Routine StartUpPass();
    Engine::Routine LoadAd();
    Engine::Routine NextIcon();
    Engine::Routine ShowLoaded(std::shared_ptr<InteractiveIcons::InteractiveIcon> icon);
    void PutTexture();
    void SetVisibility(bool flag);

    std::uint64_t serial_;
    std::shared_ptr<InteractiveIcons::InteractiveIcon> ad_;
    bool forceHide_ = false;
    bool isVisible_ = false;
    Engine::Event<InteractiveIconsUiSingleDisplay&> shown_;
    Engine::Event<InteractiveIconsUiSingleDisplay&> hidden_;
};

}  // namespace Lumora::CrossPromo::InteractiveIconsUI
