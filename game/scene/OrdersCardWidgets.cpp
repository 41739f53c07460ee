/*
 * Turns widget descriptions from the scene data into the parts of an order card and hands them to
 * the components that fill or use them. CardRoot comes first for a card, because the food row, the
 * progress bar and the claim buttons hang under the object it returns. MoveMark works differently:
 * it takes an object that already exists and moves it onto a new parent. The functions keep no
 * state of their own.
 */
#include "game/scene/OrdersCardWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHit.h"
#include "game/ads/AdsManager.h"
#include "game/customers/CompletedOrderCard.h"
#include "game/customers/OrderUIElementsContainer.h"

namespace Game {

using Engine::GameObject;

// Searches direct children only and takes the first one with that name. The result is null when
// there is no such child or it has no Text, so callers may store a null label.
Engine::Text* OrdersCardWidgets::ButtonLabel(Engine::Button& button) {
    Engine::Transform& object = button.transform();
    for (int i = 0; i < object.childCount(); ++i)
        if (object.GetChild(i).gameObject().name() == "Label") return object.GetChild(i).gameObject().GetComponent<Engine::Text>();
    return nullptr;
}

GameObject& OrdersCardWidgets::CardRoot(GameObject& holder, const OrdersCardData& data, const std::string& name) {
    // Works on a copy, so the caller's name can replace the one from the data without changing the
    // layout.
    SceneWidget card = data.card;
    card.name = name;
    Engine::CanvasGroup& group = SceneWidgets::Panel(holder.transform(), card);
    if (Given(data.title)) SceneWidgets::Label(group.transform(), data.title);
    return group.gameObject();
}

// The returned row is what the card builders store as the parent of the food lines.
GameObject& OrdersCardWidgets::Lines(GameObject& card, const OrdersCardData& data, float spacing) {
    Engine::RectTransform& rect = SceneWidgets::Rect(card.transform(), data.lines);
    rect.gameObject().AddComponent<Engine::HorizontalLayoutGroup>().SetSpacing(spacing);
    return rect.gameObject();
}

GameObject& OrdersCardWidgets::LineTemplate(GameObject& holder, const OrdersLineData& data) {
    Engine::RectTransform& rect = SceneWidgets::Rect(holder.transform(), data.line);
    auto& element = rect.gameObject().AddComponent<OrderUIElementsContainer>();
    element.foodIcon = SceneWidgets::Picture(rect.transform(), data.icon);
    element.orderCountText = SceneWidgets::Label(rect.transform(), data.count);
    return rect.gameObject();
}

Engine::Image& OrdersCardWidgets::ProgressBar(GameObject& card, const OrdersCardData& layout) {
    // The back is made first so that the bar, a later sibling, is drawn over it.
    SceneWidgets::Picture(card.transform(), layout.barBack);
    Engine::Image& bar = SceneWidgets::Picture(card.transform(), layout.bar);
    bar.SetFillMethod(Engine::Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.0f);
    return bar;
}

// Each button is made, bound, and then stored on the card along with its label. The widget names
// and the handlers do not match one to one: the gems button uses the claim5x layout, yet its click
// runs Claim2xButtonClicked.
void OrdersCardWidgets::ClaimButtons(GameObject& cardObject, const OrdersCardData& layout, CompletedOrderCard& card) {
    card.showRewardAd = &AdsManager::RequestRewardAd;
    // Captured by value in the three handlers and tested on each click, so a click that finds no
    // card does nothing.
    Engine::Ref<CompletedOrderCard> self(card);
    Engine::Button& once = SceneWidgets::Button(cardObject.transform(), layout.claim1x);
    once.onClick.AddPersistent([self] {
        if (self) self->Claim1xButtonClicked();
    });
    card.claimButton = once;
    card.claim1xText = ButtonLabel(once);
    Engine::Button& gems = SceneWidgets::Button(cardObject.transform(), layout.claim5x);
    gems.onClick.AddPersistent([self] {
        if (self) self->Claim2xButtonClicked();
    });
    card.gemsClaimButton = gems;
    card.claim5xText = ButtonLabel(gems);
    // Added after the button's own label has been looked up. ButtonLabel takes the first match, so
    // the price cannot be mistaken for the label here.
    card.gemsCostText = SceneWidgets::Label(gems.transform(), layout.gemsCost);
    Engine::Button& video = SceneWidgets::Button(cardObject.transform(), layout.claim3x);
    video.onClick.AddPersistent([self] {
        if (self) self->Claim3xButtonClicked();
    });
    card.adClaimButton = video;
    card.claim3xText = ButtonLabel(video);
}

// Does nothing for an empty mark. The mark may arrive without UI components; whichever of the rect
// and the image is missing gets added.
void OrdersCardWidgets::MoveMark(const Engine::Ref<GameObject>& mark, Engine::Transform& onto, const SceneWidget& widget) {
    GameObject* object = mark.Get();
    if (object == nullptr) return;
    // Read before the move and put back at the end, so a mark that was lit stays lit and a dark
    // one stays dark.
    const bool shown = object->activeSelf();
    object->transform().SetParent(&onto, false);
    object->SetLayer(Engine::kUiLayer);
    auto* rect = object->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) rect = &object->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({widget.size.x, widget.size.y});
    rect->SetAnchoredPosition({widget.position.x, widget.position.y});
    // An image the mark already has keeps its sprite and color; the widget's look is used only for
    // a new one. Being no raycast target, the new image lets clicks through to the button below
    // it.
    if (object->GetComponent<Engine::Image>() == nullptr) {
        auto& image = object->AddComponent<Engine::Image>();
        image.SetSprite(widget.sprite);
        image.SetRaycastTarget(false);
        // Needs at least three numbers. A fourth one is ignored, as the alpha is fixed at 1.
        if (widget.color.size() >= 3) image.SetColor({widget.color[0], widget.color[1], widget.color[2], 1.0f});
    }
    object->SetActive(shown);
}

}  // namespace Game
