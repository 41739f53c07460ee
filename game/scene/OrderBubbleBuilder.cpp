/*
 * Builds two separate object trees for a food order bubble: the bubble on its world canvas, and
 * one food line that serves as the template for its entries. The manager component is added last
 * because it ties the two together: it takes the line as its prefab, and the bubble both as the
 * object to show and as the parent for lines. The pictures and texts made here are not raycast
 * targets, so they do not catch clicks meant for something behind them.
 */
#include "game/scene/OrderBubbleBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/customers/CustomerOrderUIManager.h"
#include "game/customers/OrderUIElementsContainer.h"
#include "game/scene/SceneBuildHelpers.h"

namespace Game {

using SceneBuild::Child;

CustomerOrderUIManager& OrderBubbleBuilder::Build(Engine::GameObject& root, Engine::GameObject& holder,
                                                  const OrderBubbleData& data, const std::string& canvasName,
                                                  const std::string& lineName) {
    SceneBuild::WorldWidgetData canvas;
    canvas.position = data.position;
    canvas.size = data.size;
    canvas.fontSize = data.fontSize;
    Engine::GameObject& bubbleCanvas = SceneBuild::WorldCanvas(root, canvasName, canvas, true);
    Engine::GameObject& bubble = Child(bubbleCanvas, "OrderBubble", {}, false);
    bubble.SetLayer(Engine::kUiLayer);
    auto& rect = bubble.AddComponent<Engine::RectTransform>();
    // Applied only when the data holds exactly two numbers; otherwise the rect keeps the size it
    // was created with.
    if (data.size.size() == 2) rect.SetSizeDelta({data.size[0], data.size[1]});
    auto& back = bubble.AddComponent<Engine::Image>();
    back.SetSprite("panel_bg");
    back.SetRaycastTarget(false);
    bubble.AddComponent<Engine::HorizontalLayoutGroup>();

    // Anything but a pair falls back to 0.8 by 0.8; the icon is then 0.56 on a side.
    const Engine::Vector2 lineSize = data.lineSize.size() == 2 ? Engine::Vector2{data.lineSize[0], data.lineSize[1]}
                                                               : Engine::Vector2{0.8f, 0.8f};
    Engine::GameObject& line = Child(holder, lineName);
    line.SetLayer(Engine::kUiLayer);
    line.AddComponent<Engine::RectTransform>().SetSizeDelta(lineSize);
    auto& element = line.AddComponent<OrderUIElementsContainer>();
    Engine::GameObject& icon = Child(line, "FoodIcon");
    icon.SetLayer(Engine::kUiLayer);
    icon.AddComponent<Engine::RectTransform>().SetSizeDelta(lineSize * 0.7f);
    element.foodIcon = icon.AddComponent<Engine::Image>();
    element.foodIcon->SetRaycastTarget(false);
    Engine::GameObject& count = Child(line, "OrderCount");
    count.SetLayer(Engine::kUiLayer);
    auto& countRect = count.AddComponent<Engine::RectTransform>();
    countRect.SetSizeDelta(lineSize);
    // Shifts the count towards the lower right corner, over the icon: a 0.8 line gives an offset
    // of 0.24 and -0.24.
    countRect.SetAnchoredPosition({lineSize.x * 0.3f, -lineSize.y * 0.3f});
    element.orderCountText = count.AddComponent<Engine::Text>();
    element.orderCountText->SetFontSize(data.fontSize);
    element.orderCountText->SetRaycastTarget(false);

    // The manager sits on the canvas and not on the bubble, so hiding the bubble object does not
    // switch the manager off with it.
    auto& ui = bubbleCanvas.AddComponent<CustomerOrderUIManager>();
    ui.orderBubble = bubble;
    ui.customerOrderUIPrefab = line;
    ui.orderUIParent = bubble;
    return ui;
}

}  // namespace Game
