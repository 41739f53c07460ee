#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WorldSystem.h"
#include "engine/imgui/GuiDrawCall.h"
#include "engine/math/Vector2.h"

namespace Engine {

// The immediate-mode GUI pass: `world.GetSystem<Gui>()`. Once per frame, at
// the end of the frame, it runs every handler of `onGuiPass`; the handlers
// draw with Box, Button and Label, which are recorded for tests and the
// runner. Nothing is rendered. Presses are injected and taken by the first
// button of the next pass that matches them.
class Gui final : public WorldSystem {
public:
    explicit Gui(World& world) : WorldSystem(world) {}

    Event<> onGuiPass;

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::EndOfFrame); }
    void OnFramePhase(FramePhase phase) override;

    // Runs one pass now (the frame does this; tests may call it directly).
    void RunPass();

    // Controls; only valid inside a pass (outside one they log an error).
    void Box(const Rect& rect, std::string_view text = {}, const GuiStyle& style = {});
    void Label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
    // True when an injected press hits this button in this pass.
    bool Button(const Rect& rect, std::string_view text, const GuiStyle& style = {});

    // A press at a point in GUI space, or on the first button with this text.
    void InjectPress(Vector2 guiPoint);
    void InjectPress(std::string text);

    // What the last pass drew, in drawing order.
    const std::vector<GuiDrawCall>& DrawCalls() const { return drawn_; }
    // The first button of the last pass with this text, or null.
    const GuiDrawCall* FindButton(std::string_view text) const;
    bool InPass() const { return inPass_; }
    // The last pass's topmost button at a point in GUI space, or null.
    const GuiDrawCall* ButtonAt(Vector2 guiPoint) const;

    // GUI space runs down from the top-left corner; screen space up from the
    // bottom-left. The one conversion, both ways.
    static Vector2 ToGui(Vector2 screenPoint, float screenHeight) { return {screenPoint.x, screenHeight - screenPoint.y}; }
    static Rect ToScreen(const Rect& guiRect, float screenHeight) {
        return {guiRect.x, screenHeight - guiRect.y - guiRect.height, guiRect.width, guiRect.height};
    }

private:
    struct Press {
        bool byText;
        Vector2 point;
        std::string text;
    };
    bool Record(GuiControl control, const Rect& rect, std::string_view text, const GuiStyle& style);

    std::vector<GuiDrawCall> drawn_;
    std::vector<Press> pending_;
    std::vector<Press> active_;
    bool inPass_ = false;
};

}  // namespace Engine
