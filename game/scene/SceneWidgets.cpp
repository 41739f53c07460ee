/*
 * Turns scene widget records into interface objects, starting from Rect, which creates the object,
 * puts it on the UI layer and sets its size and position. Label, Picture, Button and Panel add
 * their graphic to that object, and SlidingPanel and FadingPanel build on Panel in turn. The last
 * two functions work on what already exists: one re-anchors a rect, the other looks up a button in
 * the scene's registry.
 */
#include "game/scene/SceneWidgets.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/log/Log.h"
#include "engine/ui/UiHit.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"

namespace Game {
namespace {

// Three channels count as opaque, so {1, 0, 0} is set as {1, 0, 0, 1}. An empty list leaves the
// graphic's own colour, and any other count changes nothing.
void Paint(Engine::Graphic& graphic, const std::vector<float>& color, const std::string& widget) {
    if (color.empty()) return;
    if (color.size() != 3 && color.size() != 4) {
        Engine::Log::Error("Scene widget " + widget + " has a colour of " + std::to_string(color.size()) +
                           " channels; it stays white");
        return;
    }
    graphic.SetColor({color[0], color[1], color[2], color.size() == 4 ? color[3] : 1.0f});
}

}  // namespace

Engine::RectTransform& SceneWidgets::Rect(Engine::Transform& parent, const SceneWidget& widget) {
    Engine::GameObject& object = parent.gameObject().world().CreateGameObject(widget.name, &parent);
    object.SetLayer(Engine::kUiLayer);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta({widget.size.x, widget.size.y});
    rect.SetAnchoredPosition({widget.position.x, widget.position.y});
    return rect;
}

Engine::Text& SceneWidgets::Label(Engine::Transform& parent, const SceneWidget& widget) {
    auto& text = Rect(parent, widget).gameObject().AddComponent<Engine::Text>();
    text.SetText(widget.text);
    // Text takes no hits, so a label lying over a button leaves the press to the image beneath it.
    text.SetRaycastTarget(false);
    Paint(text, widget.textColor, parent.gameObject().name() + "/" + widget.name);
    if (widget.fontSize > 0.0f) text.SetFontSize(widget.fontSize);
    return text;
}

Engine::Image& SceneWidgets::Picture(Engine::Transform& parent, const SceneWidget& widget) {
    auto& image = Rect(parent, widget).gameObject().AddComponent<Engine::Image>();
    image.SetSprite(widget.sprite);
    image.SetRaycastTarget(false);
    Paint(image, widget.color, widget.name);
    return image;
}

Engine::Button& SceneWidgets::Button(Engine::Transform& parent, const SceneWidget& widget) {
    Engine::RectTransform& rect = Rect(parent, widget);
    auto& image = rect.gameObject().AddComponent<Engine::Image>();
    image.SetSprite(widget.sprite);
    Paint(image, widget.color, widget.name);
    auto& button = rect.gameObject().AddComponent<Engine::Button>();
    // The label gets the button's full size, its font size and its text colour, while the widget's
    // colour goes to the image alone. Without text there is no child.
    if (!widget.text.empty()) {
        SceneWidget label;
        label.name = "Label";
        label.text = widget.text;
        label.size = widget.size;
        label.textColor = widget.textColor;
        label.fontSize = widget.fontSize;
        Label(rect.transform(), label);
    }
    return button;
}

Engine::CanvasGroup& SceneWidgets::Panel(Engine::Transform& parent, const SceneWidget& widget) {
    Engine::RectTransform& rect = Rect(parent, widget);
    auto& image = rect.gameObject().AddComponent<Engine::Image>();
    image.SetSprite(widget.sprite);
    Paint(image, widget.color, widget.name);
    return rect.gameObject().AddComponent<Engine::CanvasGroup>();
}

SlideInAndOutUIPanel& SceneWidgets::SlidingPanel(Engine::Scene& scene, std::string canvasName,
                                                 const SceneWidget& widget, float closedHeight) {
    Engine::World& world = scene.world();
    Engine::GameObject& canvasObject = scene.CreateGameObject(std::move(canvasName));
    canvasObject.SetLayer(Engine::kUiLayer);
    canvasObject.AddComponent<Engine::RectTransform>();
    canvasObject.AddComponent<Engine::Canvas>().FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
    Engine::CanvasGroup& group = Panel(canvasObject.transform(), widget);
    auto& rect = *group.GetComponent<Engine::RectTransform>();
    // Only the height is replaced; the sideways position stays as the data gave it.
    rect.SetAnchoredPosition({rect.anchoredPosition().x, closedHeight});
    auto& slide = group.gameObject().AddComponent<SlideInAndOutUIPanel>();
    slide.panelToSlide = rect;
    return slide;
}

CanvasGroupDoFader& SceneWidgets::FadingPanel(Engine::Transform& parent, const SceneWidget& widget) {
    Engine::CanvasGroup& panel = Panel(parent, widget);
    panel.SetAlpha(0.0f);
    panel.SetInteractable(false);
    auto& fader = panel.gameObject().AddComponent<CanvasGroupDoFader>();
    fader.canvasGroup = panel;
    // The handler is kept by the fader and may run much later, so it holds a Ref and tests it
    // instead of capturing the panel by reference.
    Engine::Ref<Engine::GameObject> panelObject(panel.gameObject());
    fader.OnFadeOutDone.AddPersistent([panelObject] {
        if (panelObject) panelObject->SetActive(false);
    });
    panel.gameObject().SetActive(false);
    return fader;
}

// Moving the anchors from the frame's centre to an edge shifts the origin by half the frame, so
// the position is corrected by the same amount and the widget does not jump. With a frame 1000
// high, y = 300 becomes -200 from the top edge and y = -300 becomes 200 from the bottom; y = 0
// goes to the top. The old anchors are not read, so the rect must still be anchored at the centre
// when this is called, and calling it twice would shift it again.
void SceneWidgets::PinToNearerEdge(Engine::RectTransform& rect, float frameHeight) {
    const Engine::Vector2 at = rect.anchoredPosition();
    const bool top = at.y >= 0.0f;
    const Engine::Vector2 edge{0.5f, top ? 1.0f : 0.0f};
    rect.SetAnchorMin(edge);
    rect.SetAnchorMax(edge);
    rect.SetAnchoredPosition({at.x, at.y + (top ? -0.5f : 0.5f) * frameHeight});
}

Engine::Button* SceneWidgets::HudButton(Engine::World& world, std::string_view name) {
    const auto* registry = world.FindObjectOfType<GlobalVariablesContainer>(true);
    // If the lookup gives a negative number, the cast makes it huge and the size test below turns
    // it down. The name is compared as well, so an index that belongs to another button gives
    // null.
    const auto index = static_cast<std::size_t>(GlobalVariablesContainer::HudButtonIndex(name));
    Engine::Button* button = nullptr;
    if (registry != nullptr && index < registry->hudButtons.size() && registry->hudButtons[index] &&
        GlobalVariablesContainer::HudButtonNames[index] == name)
        button = registry->hudButtons[index]->GetComponent<Engine::Button>();
    if (button == nullptr) Engine::Log::Error("Scene: no HUD button " + std::string(name));
    return button;
}

}  // namespace Game
