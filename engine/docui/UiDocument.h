#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/docui/DocumentLayout.h"
#include "engine/docui/PanelSettings.h"
#include "engine/docui/VisualElement.h"
#include "engine/math/Vector2.h"

namespace Engine::DocUi {

// A document on the screen: a layout shown on a panel. Enabled with a
// layout it builds a fresh tree under `rootVisualElement` (named after its
// object, a root of the world's documents); disabled it drops the tree with
// every handler in it.
class UiDocument final : public Component {
public:
    UiDocument() = default;
    UiDocument(const UiDocument& other) : Component(other), layout_(other.layout_), panelSettings_(other.panelSettings_) {}
    ~UiDocument() override;

    const std::shared_ptr<const DocumentLayout>& visualTreeAsset() const { return layout_; }
    // A new layout rebuilds the tree of an enabled document.
    void SetVisualTreeAsset(std::shared_ptr<const DocumentLayout> layout);
    const std::shared_ptr<PanelSettings>& panelSettings() const { return panelSettings_; }
    void SetPanelSettings(std::shared_ptr<PanelSettings> settings) { panelSettings_ = std::move(settings); }

    // Null until enabled with a layout.
    const std::shared_ptr<VisualElement>& rootVisualElement() const { return root_; }
    bool shown() const { return root_ != nullptr; }
    float sortingOrder() const { return panelSettings_ ? panelSettings_->sortingOrder : 0.0f; }
    // Screen pixels per panel unit: the device's DPI over the panel's reference DPI.
    float scale() const;
    // A screen point (pixels from the bottom left) in panel units from the top left, and back.
    Vector2 ScreenToPanel(Vector2 screen) const;
    Vector2 PanelToScreen(Vector2 panel) const;
    // The screen size in panel units.
    Vector2 PanelSize() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();
    void Drop();

    std::shared_ptr<const DocumentLayout> layout_;
    std::shared_ptr<PanelSettings> panelSettings_;
    std::shared_ptr<VisualElement> root_;
};

}  // namespace Engine::DocUi
