#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/time/Routine.h"

namespace Engine::DocUi {
class UiDocument;
class VisualElement;
}  // namespace Engine::DocUi

namespace Lumora::CrossPromo::InteractiveIcons {
class InteractiveIcon;
}

namespace Lumora::CrossPromo::InteractiveIconsUI {

class IconDisplay;

// A full-screen document whose elements of style class "icon" each show one
// interactive icon, sized in millimetres when asked and kept in the safe area
// by the layout's SafeArea elements. Hidden until every picture has loaded;
// a tap on an icon is its click. Main thread.
class InteractiveIconsUiOverlay final : public Engine::Component {
public:
    static constexpr float MmInInch = 25.4f;
    static constexpr const char* IconClassname = "icon";

    InteractiveIconsUiOverlay() = default;
    // Holds icons and subscriptions of its own: never copied.
    InteractiveIconsUiOverlay(const InteractiveIconsUiOverlay&) = delete;

    // Slots; replaced on every enabling by the number of "icon" elements.
    int iconCount = 4;
    bool showIconsOnStart = false;
    bool overrideIconSizeInLayout = false;
    float iconSizeInMm = 15.0f;
    // Empty: the document on this object.
    Engine::Ref<Engine::DocUi::UiDocument> iconLayoutDocument;

    // The last overlay that woke up.
    static InteractiveIconsUiOverlay* Instance();
    // Raised each time an overlay is enabled, once its layout is set up.
    static Engine::Event<>& Init();

    void ShowAll();
    void HideAll();
    void UnloadAll();

    // The "icon" elements, in layout order (empty handles once the tree is rebuilt).
    const std::vector<std::weak_ptr<Engine::DocUi::VisualElement>>& icons() const { return icons_; }
    // The icon of a slot and the display loading its picture; null for an empty slot.
    const std::vector<std::shared_ptr<InteractiveIcons::InteractiveIcon>>& ads() const { return ads_; }
    IconDisplay* DisplayAt(std::size_t slot) const;
    // The layout's root is visible.
    bool IsShown() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::DocUi::UiDocument* Document() const;
    bool Prepared() const { return prepared_; }
    void StartPreparation();
    Engine::Routine Prepare();
    Engine::Routine ShowWhenReady(bool showAnyway);
    bool AllDisplaysDone() const;
    void RegisterClick(const std::shared_ptr<InteractiveIcons::InteractiveIcon>& icon);
    // Root visible when `flag`; each icon element only with a picture.
    void ToggleVisibility(bool flag);
    void DestroyIcons();

    std::vector<std::weak_ptr<Engine::DocUi::VisualElement>> icons_;
    std::vector<std::shared_ptr<InteractiveIcons::InteractiveIcon>> ads_;
    std::vector<Engine::Subscription> clicks_;
    bool displaysMade_ = false;
    bool prepared_ = false;
    Engine::RoutineHandle preparation_;
    Engine::RoutineHandle showing_;
};

}  // namespace Lumora::CrossPromo::InteractiveIconsUI
