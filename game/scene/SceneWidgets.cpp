#include "game/scene/SceneWidgets.h"

#include "engine/core/World.h"
#include "engine/ui/UiHit.h"

namespace Game {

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
    text.SetRaycastTarget(false);
    return text;
}

Engine::Image& SceneWidgets::Picture(Engine::Transform& parent, const SceneWidget& widget) {
    auto& image = Rect(parent, widget).gameObject().AddComponent<Engine::Image>();
    image.SetSprite(widget.sprite);
    image.SetRaycastTarget(false);
    return image;
}

Engine::Button& SceneWidgets::Button(Engine::Transform& parent, const SceneWidget& widget) {
    Engine::RectTransform& rect = Rect(parent, widget);
    rect.gameObject().AddComponent<Engine::Image>().SetSprite(widget.sprite);
    auto& button = rect.gameObject().AddComponent<Engine::Button>();
    if (!widget.text.empty()) {
        SceneWidget label;
        label.name = "Label";
        label.text = widget.text;
        label.size = widget.size;
        Label(rect.transform(), label);
    }
    return button;
}

Engine::CanvasGroup& SceneWidgets::Panel(Engine::Transform& parent, const SceneWidget& widget) {
    Engine::RectTransform& rect = Rect(parent, widget);
    rect.gameObject().AddComponent<Engine::Image>().SetSprite(widget.sprite);
    return rect.gameObject().AddComponent<Engine::CanvasGroup>();
}

}  // namespace Game
