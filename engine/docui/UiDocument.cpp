/*
 * Ties a component's enabled state to the life of an element tree, and converts between screen
 * pixels and panel units. Build creates the root, fills it from the layout and registers the
 * document; Drop undoes this. Both do nothing when there is nothing to do, so enabling, disabling,
 * a layout change and destruction can call them freely.
 */
#include "engine/docui/UiDocument.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/docui/DocumentInput.h"
#include "engine/docui/DocumentLayoutPass.h"
#include "engine/docui/Documents.h"
#include "engine/docui/ElementTypes.h"
#include "engine/ui/EventSystem.h"

namespace Engine::DocUi {

UiDocument::~UiDocument() { Drop(); }

void UiDocument::SetVisualTreeAsset(std::shared_ptr<const DocumentLayout> layout) {
    layout_ = std::move(layout);
    // While disabled, the layout is just stored for the next OnEnable. Drop must come first, since
    // Build returns early while a root exists; a null layout leaves the document without a tree.
    if (isActiveAndEnabled()) {
        Drop();
        Build();
    }
}

float UiDocument::scale() const {
    const float dpi = world().device().Dpi();
    // Without settings, a default-constructed PanelSettings decides the scale.
    return panelSettings_ ? panelSettings_->ScaleFor(dpi) : PanelSettings{}.ScaleFor(dpi);
}

Vector2 UiDocument::PanelSize() const {
    const Vector2 screen = world().GetSystem<EventSystem>().screenSize();
    const float s = scale();
    return {screen.x / s, screen.y / s};
}

// Flips y as well as scaling: with height 1000 and scale 2, screen (100, 800) becomes panel (50,
// 100), and PanelToScreen takes it back.
Vector2 UiDocument::ScreenToPanel(Vector2 screen) const {
    const float height = world().GetSystem<EventSystem>().screenSize().y;
    const float s = scale();
    return {screen.x / s, (height - screen.y) / s};
}

Vector2 UiDocument::PanelToScreen(Vector2 panel) const {
    const float height = world().GetSystem<EventSystem>().screenSize().y;
    const float s = scale();
    return {panel.x * s, height - panel.y * s};
}

void UiDocument::OnEnable() { Build(); }

void UiDocument::OnDisable() { Drop(); }

void UiDocument::Build() {
    if (root_ || !layout_) return;
    auto& documents = world().GetSystem<Documents>();
    world().GetSystem<DocumentInput>();  // its taps must reach the document
    world().GetSystem<DocumentLayoutPass>();  // and it must be laid out at the end of each frame
    root_ = documents.CreateRoot(gameObject().name());
    root_->pickingMode = PickingMode::Ignore;  // the panel itself lets taps through
    layout_->BuildInto(*root_, world().FindSystem<ElementTypes>());
    // Registered last, so the documents system receives a document whose tree is already filled.
    documents.Register(*this);
}

void UiDocument::Drop() {
    if (!root_) return;
    // A handler running now holds what it needs: the tree goes when the dispatch lets go.
    std::shared_ptr<VisualElement> root = std::move(root_);
    // root_ is already null here, so a nested Drop returns at once and shown() answers false. The
    // systems are looked up with a null check because they may be absent, for instance when the
    // destructor calls this.
    if (auto* documents = world().FindSystem<Documents>()) {
        documents->Unregister(*this);
        documents->RemoveRoot(*root);
    }
    if (auto* input = world().FindSystem<DocumentInput>()) input->Forget(*root);
}

}  // namespace Engine::DocUi
