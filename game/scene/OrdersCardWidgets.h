#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/scene/SceneWidgets.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Game {

class CompletedOrderCard;

// Every widget an order card may have; each kind uses its own.
struct OrdersCardData {
    SceneWidget card;
    SceneWidget title;
    SceneWidget cash;
    SceneWidget lines;
    SceneWidget accept;
    SceneWidget reject;
    SceneWidget total;
    SceneWidget barBack;
    SceneWidget bar;
    SceneWidget claim1x;
    SceneWidget claim5x;
    SceneWidget claim3x;
    SceneWidget gemsCost;
    // The drone cards': the customer's portrait on its background, the
    // accept after a video, the arrows and portrait buttons, a status text
    // and the skip and hire buttons.
    SceneWidget portraitBack;
    SceneWidget portrait;
    SceneWidget acceptWithAd;
    SceneWidget leftArrow;
    SceneWidget rightArrow;
    std::vector<SceneWidget> portraitButtons;
    SceneWidget portraitButtonIcon;
    SceneWidget text;
    SceneWidget skip;
    SceneWidget gemsSkip;
    SceneWidget videoSkip;
    SceneWidget hire;
    ENGINE_FIELDS(OrdersCardData, card, title, cash, lines, accept, reject, total, barBack, bar, claim1x, claim5x,
                  claim3x, gemsCost, portraitBack, portrait, acceptWithAd, leftArrow, rightArrow, portraitButtons,
                  portraitButtonIcon, text, skip, gemsSkip, videoSkip, hire)
};

struct OrdersLineData {
    SceneWidget line;
    SceneWidget icon;
    SceneWidget count;
    ENGINE_FIELDS(OrdersLineData, line, icon, count)
};

// The pieces the order panels' cards are built from.
class OrdersCardWidgets {
public:
    static bool Given(const SceneWidget& widget) { return !widget.name.empty(); }
    // The "Label" child of a button made by the scene widgets.
    static Engine::Text* ButtonLabel(Engine::Button& button);
    // A card root (a panel named `name`) under `holder`, with its title.
    static Engine::GameObject& CardRoot(Engine::GameObject& holder, const OrdersCardData& data, const std::string& name);
    // The card's row of food lines.
    static Engine::GameObject& Lines(Engine::GameObject& card, const OrdersCardData& data, float spacing);
    static Engine::GameObject& LineTemplate(Engine::GameObject& holder, const OrdersLineData& data);
    // The in-delivery card's bar over its back, empty at first.
    static Engine::Image& ProgressBar(Engine::GameObject& card, const OrdersCardData& layout);
    // The completed card's claim buttons (once, gems, video) with their
    // labels and the gems price, bound to `card`; its videos come from the ads.
    static void ClaimButtons(Engine::GameObject& cardObject, const OrdersCardData& layout, CompletedOrderCard& card);
    // A mark of the order manager, moved onto a button of the panel.
    static void MoveMark(const Engine::Ref<Engine::GameObject>& mark, Engine::Transform& onto, const SceneWidget& widget);
};

}  // namespace Game
