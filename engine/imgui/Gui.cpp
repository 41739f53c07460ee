/*
 * Runs an immediate-mode GUI pass at the end of a frame: handlers of onGuiPass call the controls,
 * and each control is recorded as a draw call. Injected presses wait in pending_, move to active_
 * when a pass starts, and are used up by the buttons that match them. ButtonAt and FindButton
 * search the recorded calls.
 */
#include "engine/imgui/Gui.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace Engine {

void Gui::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) RunPass();
}

void Gui::RunPass() {
    if (inPass_) {
        Log::Error("Gui: a pass cannot start inside a pass");
        return;
    }
    // Idle frames with no handlers keep the last drawing and cost nothing.
    if (onGuiPass.Empty() && drawnCount_ == 0 && pending_.empty()) return;
    // If the handlers went away after a pass that drew, one more pass gets here and empties the
    // drawing.
    drawnCount_ = 0;
    // Swapping first means a press injected by a handler during this pass waits for the next one.
    active_.swap(pending_);
    pending_.clear();
    inPass_ = true;
    // A std::exception from a handler is logged here so that inPass_ is still cleared; left set,
    // it would refuse every later pass.
    try {
        onGuiPass.Invoke();
    } catch (const std::exception& error) {
        Log::Exception(error, "Gui pass");
    }
    inPass_ = false;
    // Slots this pass left unused let go of their pictures.
    for (std::size_t i = drawnCount_; i < drawn_.size(); ++i) drawn_[i].texture.reset();
    // Whatever is still in active_ matched no button drawn in this pass.
    for (const Press& press : active_) {
        Log::Warning(press.byText ? "Gui: no button \"" + press.text + "\" to press"
                                  : "Gui: the press at (" + std::to_string(press.point.x) + ", " +
                                        std::to_string(press.point.y) + ") hit no button");
    }
    active_.clear();
}

GuiDrawCall* Gui::Record(GuiControl control, const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!inPass_) {
        Log::Error("Gui: controls can only be drawn inside a GUI pass");
        return nullptr;
    }
    bool pressed = false;
    if (control == GuiControl::Button) {
        auto hit = std::find_if(active_.begin(), active_.end(), [&](const Press& press) {
            return press.byText ? press.text == text : rect.Contains(press.point);
        });
        if (hit != active_.end()) {
            pressed = true;
            // Each press serves one button. With "OK" injected twice, two buttons of that text
            // take one each; a lone button takes one and the other is reported as a miss.
            active_.erase(hit);
        }
    }
    // Slots are reused from pass to pass, and drawn_ grows only when a pass draws more than it has
    // slots for.
    if (drawnCount_ == drawn_.size()) drawn_.emplace_back();
    GuiDrawCall& call = drawn_[drawnCount_++];
    call.control = control;
    call.rect = rect;
    call.text.assign(text);
    call.style = style;
    call.pressed = pressed;
    // A reused slot may still hold the picture of an earlier pass; DrawTexture sets its own after
    // this returns.
    call.texture.reset();
    return &call;
}

void Gui::Box(const Rect& rect, std::string_view text, const GuiStyle& style) {
    Record(GuiControl::Box, rect, text, style);
}
void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    Record(GuiControl::Label, rect, text, style);
}
bool Gui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    const GuiDrawCall* call = Record(GuiControl::Button, rect, text, style);
    return call != nullptr && call->pressed;
}
void Gui::DrawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture) {
    // A null texture leaves no draw call at all.
    if (!texture) return;
    if (GuiDrawCall* call = Record(GuiControl::Texture, rect, {}, GuiStyle{})) call->texture = texture;
}

void Gui::InjectPress(Vector2 guiPoint) {
    const InputState::Heard heard(world().GetSystem<Input>(), InputEvent::At(InputEvent::Kind::GuiPress, guiPoint));
    pending_.push_back(Press{false, guiPoint, {}});
}
void Gui::InjectPress(std::string text) {
    // The input event reads text before the push below moves it away.
    const InputState::Heard heard(world().GetSystem<Input>(), InputEvent::Named(InputEvent::Kind::GuiPress, text, true));
    pending_.push_back(Press{true, Vector2{}, std::move(text)});
}

const GuiDrawCall* Gui::ButtonAt(Vector2 guiPoint) const {
    const auto calls = DrawCalls();
    // Searches backwards, so where buttons overlap the one drawn last is found.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->control == GuiControl::Button && it->rect.Contains(guiPoint)) return &*it;
    return nullptr;
}

const GuiDrawCall* Gui::FindButton(std::string_view text) const {
    const auto calls = DrawCalls();
    auto it = std::find_if(calls.begin(), calls.end(), [&](const GuiDrawCall& call) {
        return call.control == GuiControl::Button && call.text == text;
    });
    return it == calls.end() ? nullptr : &*it;
}

}  // namespace Engine
