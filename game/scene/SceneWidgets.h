#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/scene/GameCoreSceneData.h"

#include <string>
#include <string_view>

namespace Engine {
class Scene;
class World;
}

namespace Game {

class SlideInAndOutUIPanel;

// Interface elements made from scene data, under a parent on a canvas.
class SceneWidgets {
public:
    static Engine::RectTransform& Rect(Engine::Transform& parent, const SceneWidget& widget);
    static Engine::Text& Label(Engine::Transform& parent, const SceneWidget& widget);
    // An image with no taps of its own.
    static Engine::Image& Picture(Engine::Transform& parent, const SceneWidget& widget);
    // A pressable image with its text on a child "Label".
    static Engine::Button& Button(Engine::Transform& parent, const SceneWidget& widget);
    // A backdrop image with a canvas group.
    static Engine::CanvasGroup& Panel(Engine::Transform& parent, const SceneWidget& widget);
    // A panel that starts hidden and faded out, with its fader; faded out,
    // it leaves the screen.
    static CanvasGroupDoFader& FadingPanel(Engine::Transform& parent, const SceneWidget& widget);
    // A bottom panel on a canvas of its own filling the screen, placed at its
    // closed height with its slide mover (the caller hides it once built).
    static SlideInAndOutUIPanel& SlidingPanel(Engine::Scene& scene, std::string canvasName, const SceneWidget& widget,
                                              float closedHeight);
    // Moves a widget placed on a full-height frame to the frame's nearer top
    // or bottom edge, where it stays when the frame's other edge moves (the
    // HUD frame's bottom rises over a banner).
    static void PinToNearerEdge(Engine::RectTransform& rect, float frameHeight);
    // The HUD button of that name (GlobalVariablesContainer::HudButtonNames);
    // null, logged, when the scene has no such button.
    static Engine::Button* HudButton(Engine::World& world, std::string_view name);
};

}  // namespace Game
