#pragma once
#include <memory>
#include <span>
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
// draw with Box, Button, Label and DrawTexture, which are recorded for tests
// and the runner (the picture renderer draws the last pass). Presses are injected and taken by the first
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
    // The texture stretched over the rectangle; nothing for a null texture.
    void DrawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture);

    // A press at a point in GUI space, or on the first button with this text.
    void InjectPress(Vector2 guiPoint);
    void InjectPress(std::string text);

    // What the last pass drew, in drawing order.
    std::span<const GuiDrawCall> DrawCalls() const { return {drawn_.data(), drawnCount_}; }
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
    GuiDrawCall* Record(GuiControl control, const Rect& rect, std::string_view text, const GuiStyle& style);

    // Slots are reused from pass to pass (texts keep their capacity), so a
    // steady pass allocates nothing; the first drawnCount_ are the last pass.
    std::vector<GuiDrawCall> drawn_;
    std::size_t drawnCount_ = 0;
    std::vector<Press> pending_;
    std::vector<Press> active_;
    bool inPass_ = false;
};

}  // namespace Engine
