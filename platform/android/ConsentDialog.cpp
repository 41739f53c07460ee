/*
 * Builds the consent panel out of ordinary UI objects and reports which button was pressed. Show
 * hangs the sheet, the text and the buttons under one root and keeps a reference to it; destroying
 * that root is how Hide takes the panel away. A button leads to Press, which closes the panel and
 * then hands the choice to the callback given to Show. Hide on its own runs no callback.
 */
#include "platform/android/ConsentDialog.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHit.h"

namespace Platform::Android {
namespace {

// The anchors are fractions of the parent, and a zero size delta makes the rect fill exactly the
// area between them: 0 to 0.25 in height on a canvas 1000 units high is a strip of 250.
Engine::RectTransform& ConsentDialogRect(Engine::World& world, Engine::Transform& parent, const char* name,
                                         Engine::Vector2 anchorMin, Engine::Vector2 anchorMax) {
    Engine::GameObject& object = world.CreateGameObject(name, &parent);
    object.SetLayer(Engine::kUiLayer);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

Engine::Text& ConsentDialogLabel(Engine::World& world, Engine::Transform& parent, const char* name, std::string text,
                                 Engine::Vector2 anchorMin, Engine::Vector2 anchorMax) {
    auto& label = ConsentDialogRect(world, parent, name, anchorMin, anchorMax).gameObject().AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    // The text takes no raycasts, so a tap on a label is left to the button image under it.
    label.SetRaycastTarget(false);
    label.SetColor(Engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
    label.SetEnableWordWrapping(true);
    return label;
}

}  // namespace

void ConsentDialog::Show(Engine::World& world, const std::string& text, bool secondLayer,
                         std::function<void(Choice)> onChoice) {
    Hide();
    onChoice_ = std::move(onChoice);
    Engine::GameObject& root = world.CreateGameObject(CanvasName);
    root.SetLayer(Engine::kUiLayer);
    // The panel has to outlast a scene change, since its callback is still waiting for a press.
    world.DontDestroyOnLoad(root);
    root.AddComponent<Engine::RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
    canvas.SetSortingOrder(SortingOrder);
    canvas_ = root;

    // The sheet takes the taps over itself; the game above it stays playable.
    auto& sheet = ConsentDialogRect(world, root.transform(), "Sheet", {0.0f, 0.0f}, {1.0f, 0.25f})
                      .gameObject()
                      .AddComponent<Engine::Image>();
    sheet.SetColor(Engine::Color(0.72f, 0.76f, 0.82f, 1.0f));
    ConsentDialogLabel(world, root.transform(), "Text", text, {0.05f, 0.12f}, {0.85f, 0.24f});
    struct Entry {
        const char* name;
        const char* label;
        Choice choice;
        Engine::Vector2 anchorMin, anchorMax;
    };
    const Entry entries[] = {
        {"AcceptAll", "Accept all", Choice::AcceptAll, {0.55f, 0.02f}, {0.95f, 0.10f}},
        {"DenyAll", "Deny all", Choice::DenyAll, {0.05f, 0.02f}, {0.45f, 0.10f}},
        {"Close", "X", Choice::Close, {0.88f, 0.19f}, {0.97f, 0.24f}},
    };
    for (const Entry& entry : entries) {
        if (entry.choice == Choice::Close && !secondLayer) continue;
        Engine::RectTransform& rect = ConsentDialogRect(world, root.transform(), entry.name, entry.anchorMin, entry.anchorMax);
        rect.gameObject().AddComponent<Engine::Image>().SetColor(Engine::Color(0.2f, 0.45f, 0.85f, 1.0f));
        auto& button = rect.gameObject().AddComponent<Engine::Button>();
        // The entry lies in a local array that is gone by the time of the press, so the handler
        // keeps its own copy of the choice.
        const Choice choice = entry.choice;
        button.onClick.AddPersistent([this, choice] { Press(choice); });
        ConsentDialogLabel(world, rect.transform(), "Label", entry.label, {0.0f, 0.0f}, {1.0f, 1.0f});
    }
}

void ConsentDialog::Hide() {
    if (Engine::GameObject* root = canvas_.Get()) root->world().Destroy(*root);
    // Cleared by hand so that IsShown() is false at once and a second Hide() does nothing.
    canvas_ = nullptr;
}

void ConsentDialog::Press(Choice choice) {
    // The callback is moved out and the member cleared before it runs, because it may call Show
    // again; clearing afterwards would wipe the new panel's callback.
    std::function<void(Choice)> onChoice = std::move(onChoice_);
    onChoice_ = nullptr;
    Hide();
    if (onChoice) onChoice(choice);
}

}  // namespace Platform::Android
