/*
 * Fills the icon elements of a layout with promoted icons and switches their visibility. OnEnable
 * collects the elements, Prepare waits for the service and takes the icons, and ShowWhenReady
 * waits for the pictures before it puts them on the elements. Elements, icons and click
 * subscriptions share one slot index across three vectors, which may differ in length, so the code
 * checks bounds or makes room before it pairs them. The prepared flag tells whether icons are
 * held: it decides whether ShowAll fetches or merely shows, and whether OnDestroy has icons to
 * release.
 */
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIconsUiOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/docui/PanelSettings.h"
#include "engine/docui/UiDocument.h"
#include "engine/docui/VisualElement.h"
#include "engine/media/Texture.h"
#include "engine/time/RoutineWaits.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/interactive_icons/IconDisplay.h"
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIcon.h"
#include "framework/modules/cross_promotion/interactive_icons/SafeArea.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo::InteractiveIconsUI {

namespace {

Engine::Ref<InteractiveIconsUiOverlay>& OverlayInstanceSlot() {
    static Engine::Ref<InteractiveIconsUiOverlay> instance;
    return instance;
}

}  // namespace

InteractiveIconsUiOverlay* InteractiveIconsUiOverlay::Instance() { return OverlayInstanceSlot().Get(); }

Engine::Event<>& InteractiveIconsUiOverlay::Init() {
    static Engine::Event<> init;
    return init;
}

Engine::DocUi::UiDocument* InteractiveIconsUiOverlay::Document() const {
    if (auto* configured = iconLayoutDocument.Get()) return configured;
    return GetComponent<Engine::DocUi::UiDocument>();
}

// Null for a slot out of range, for a slot without an icon, and for an icon that has no display
// because it was not shown yet or was destroyed.
IconDisplay* InteractiveIconsUiOverlay::DisplayAt(std::size_t slot) const {
    return slot < ads_.size() && ads_[slot] ? ads_[slot]->Display() : nullptr;
}

bool InteractiveIconsUiOverlay::IsShown() const {
    const auto* document = Document();
    const auto* root = document != nullptr ? document->rootVisualElement().get() : nullptr;
    return root != nullptr && root->style.visibility == Engine::DocUi::Visibility::Visible;
}

void InteractiveIconsUiOverlay::Awake() {
    OverlayInstanceSlot() = this;
    // A layout built before its safe-area type was known holds plain elements there: build it again.
    if (!SafeArea::RegisterType(world())) return;
    auto* document = Document();
    if (document != nullptr && document->shown() && document->visualTreeAsset() &&
        document->visualTreeAsset()->UsesKind(SafeArea::QualifiedName))
        document->SetVisualTreeAsset(document->visualTreeAsset());
}

// Runs on each enabling and takes the elements afresh, as the tree may have been rebuilt. Icons
// from an earlier preparation are kept and put onto the new elements; without a root the old state
// is left as it is.
void InteractiveIconsUiOverlay::OnEnable() {
    auto* document = Document();
    const auto* root = document != nullptr ? document->rootVisualElement().get() : nullptr;
    if (root == nullptr) {
        Log::Warning("[CP] InteractiveIconsUiOverlay on " + gameObject().name() + ": no shown layout to put the icons on.");
        return;
    }
    std::vector<Engine::DocUi::VisualElement*> found;
    root->QueryAll(found, {}, IconClassname);
    icons_.clear();
    for (auto* element : found) icons_.push_back(element->SharedSelf());
    iconCount = static_cast<int>(icons_.size());
    if (!displaysMade_) {
        displaysMade_ = true;
        // Done on the first enabling only. Later ones must keep the icons already held in the
        // slots.
        ads_.assign(icons_.size(), nullptr);
    }
    // A later layout with more slots than the first one: room for them too.
    if (ads_.size() < icons_.size()) ads_.resize(icons_.size());
    // Clearing first ends the subscriptions on the earlier elements; resizing alone would keep
    // them.
    clicks_.clear();
    clicks_.resize(std::max(ads_.size(), icons_.size()));

    if (overrideIconSizeInLayout) {
        const float referenceDpi = document->panelSettings() ? document->panelSettings()->referenceDpi
                                                             : Engine::DocUi::PanelSettings{}.referenceDpi;
        // Millimetres to pixels by way of inches: at a reference DPI of 96, the default 15 mm
        // gives 96 * 15 / 25.4, about 56.7 pixels.
        const auto size = Engine::DocUi::Length::Pixels(referenceDpi * iconSizeInMm / MmInInch);
        for (auto* element : found) element->style.width = element->style.height = size;
    }
    std::vector<SafeArea*> areas;
    root->QueryAll<SafeArea>(areas);
    for (auto* area : areas) area->pickingMode = Engine::DocUi::PickingMode::Ignore;

    // Hidden before Init is raised, so its subscribers meet a layout that is set up but not yet
    // visible.
    ToggleVisibility(false);
    Init().Invoke();
    if (Prepared()) {
        // A rebuilt tree has new elements: the icons' taps go onto them.
        for (const auto& icon : ads_)
            if (icon) RegisterClick(icon);
        showing_ = StartRoutine(ShowWhenReady(false));
    }
}

// Skips the work when icons are already held; a preparation still under way is caught in
// StartPreparation.
void InteractiveIconsUiOverlay::Start() {
    if (showIconsOnStart && !Prepared()) StartPreparation();
}

void InteractiveIconsUiOverlay::StartPreparation() {
    if (preparation_.IsRunning()) return;
    preparation_ = StartRoutine(Prepare());
}

// Waits until an icon ad is available, asks for as many icons as there are slots, starts their
// loading and then shows them. Ends without icons if the service is gone after the wait.
Engine::Routine InteractiveIconsUiOverlay::Prepare() {
    // A named wait: g++ 12 destroys a capturing lambda in a co_await expression twice.
    Engine::Until available([] {
        auto service = ::Core::GetService<CrossPromoService>();
        return service && service->IsAdAvailable(AdUnit::InteractiveIcon);
    });
    co_await available;
    auto service = ::Core::GetService<CrossPromoService>();
    if (!service) co_return;
    auto got = service->GetAdsInBulk<InteractiveIcons::InteractiveIcon>(AdUnit::InteractiveIcon, iconCount);
    if (ads_.size() < got.size()) ads_.resize(got.size());
    if (clicks_.size() < ads_.size()) clicks_.resize(ads_.size());
    // Set before the icons are stored, because OnDestroy releases nothing while this is false.
    prepared_ = true;
    for (std::size_t slot = 0; slot < got.size(); ++slot) {
        ads_[slot] = got[slot];
        // The result may hold null entries; such a slot stays empty and its element hidden.
        if (!got[slot]) continue;
        // Show must come before RegisterClick, which finds the icon's slot through its display,
        // and the display exists only from Show on.
        got[slot]->Show();
        RegisterClick(got[slot]);
    }
    co_await ShowWhenReady(false);
}

// Slots without a display do not hold up the wait, so with no icons at all this is true at once.
bool InteractiveIconsUiOverlay::AllDisplaysDone() const {
    for (std::size_t slot = 0; slot < ads_.size(); ++slot)
        if (const IconDisplay* display = DisplayAt(slot); display != nullptr && !display->LoadFinished()) return false;
    return true;
}

// Waits for the loads, then gives each element its slot's picture or none. With four elements and
// three icons, one of which failed to load, two elements become visible and the root is shown.
// With no picture at all the root is shown only if `showAnyway` is set.
Engine::Routine InteractiveIconsUiOverlay::ShowWhenReady(bool showAnyway) {
    Engine::NextFrame frame;
    co_await frame;
    // A picture that could not be loaded counts as done: its slot stays empty.
    Engine::Until ready([this] { return AllDisplaysDone(); });
    co_await ready;
    bool anyVisible = false;
    for (std::size_t slot = 0; slot < icons_.size(); ++slot) {
        auto element = icons_[slot].lock();
        if (!element) continue;
        IconDisplay* display = DisplayAt(slot);
        // Also clears a picture left from an earlier icon when the slot has none now.
        element->style.backgroundImage = display != nullptr && display->IsReady() ? display->Tex() : nullptr;
        const bool visible = element->style.backgroundImage != nullptr;
        element->style.visibility = visible ? Engine::DocUi::Visibility::Visible : Engine::DocUi::Visibility::Hidden;
        anyVisible = anyVisible || visible;
    }
    ToggleVisibility(showAnyway || anyVisible);
}

// Finds the slot by the icon's id, since the caller passes no index. An icon beyond the last
// element, or one whose element is gone, gets no subscription.
void InteractiveIconsUiOverlay::RegisterClick(const std::shared_ptr<InteractiveIcons::InteractiveIcon>& icon) {
    for (std::size_t slot = 0; slot < ads_.size() && slot < icons_.size(); ++slot) {
        const IconDisplay* display = DisplayAt(slot);
        if (display == nullptr || display->Id() != icon->Id()) continue;
        auto element = icons_[slot].lock();
        if (!element) return;
        // Replacing the slot's subscription ends any earlier one.
        std::weak_ptr<InteractiveIcons::InteractiveIcon> weak = icon;
        // The weak capture keeps the subscription from owning the icon; otherwise its app would
        // stay taken after the holders dropped it.
        clicks_[slot] = element->clickEvent().Subscribe([weak] {
            if (auto alive = weak.lock()) alive->Click();
        });
        return;
    }
}

void InteractiveIconsUiOverlay::ToggleVisibility(bool flag) {
    using Engine::DocUi::Visibility;
    auto* document = Document();
    if (document != nullptr && document->rootVisualElement())
        document->rootVisualElement()->style.visibility = flag ? Visibility::Visible : Visibility::Hidden;
    // Only slots with a picture show: an empty one would catch taps for nothing.
    for (const auto& weak : icons_)
        if (auto element = weak.lock())
            element->style.visibility = flag && element->style.backgroundImage ? Visibility::Visible : Visibility::Hidden;
}

// Without icons this starts their preparation, which shows the root only if a picture loads. With
// icons, a show still waiting is replaced by one that makes the root visible in any case.
void InteractiveIconsUiOverlay::ShowAll() {
    if (!Prepared()) {
        StartPreparation();
        return;
    }
    if (showing_.IsRunning()) StopRoutine(showing_);
    showing_ = StartRoutine(ShowWhenReady(true));
}

// Icons and pictures stay, so a later ShowAll needs no new load.
void InteractiveIconsUiOverlay::HideAll() { ToggleVisibility(false); }

// The routines are stopped first, so that neither can store icons or show the layout after the
// slots are emptied.
void InteractiveIconsUiOverlay::UnloadAll() {
    if (preparation_.IsRunning()) StopRoutine(preparation_);
    if (showing_.IsRunning()) StopRoutine(showing_);
    DestroyIcons();
    ToggleVisibility(false);
}

// Destroy comes before the slot lets go, so the controller hears of it and frees the app. The
// vectors keep their size, leaving empty slots for the next preparation.
void InteractiveIconsUiOverlay::DestroyIcons() {
    for (auto& icon : ads_) {
        if (icon) icon->Destroy();
        icon.reset();
    }
    for (auto& click : clicks_) click.Reset();
    // The destroyed pictures leave the slots too.
    for (const auto& weak : icons_)
        if (auto element = weak.lock()) element->style.backgroundImage.reset();
    // Makes the next ShowAll fetch new icons.
    prepared_ = false;
}

// Releases the icons so their apps can be handed out again; the elements are left alone.
void InteractiveIconsUiOverlay::OnDestroy() {
    if (!Prepared()) return;
    for (auto& icon : ads_) {
        if (icon) icon->Destroy();
        icon.reset();
    }
    prepared_ = false;
}

}  // namespace Lumora::CrossPromo::InteractiveIconsUI
