/*
 * Turns injected input into a steady picture of one frame. The inject calls tell the listener and
 * then store the input in pending members; BeginFrame moves it into the members that the getters
 * read, so nothing injected is visible before the next BeginFrame. Finger and button changes are
 * queued and may take several frames to drain, while keys, text and wheel movement are taken
 * whole. Mouse position carries over until a new one is injected.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"

namespace Engine {

namespace {
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

// Guards the per-button arrays, which are indexed directly with this number.
void InputState::CheckButton(int button) {
    if (button < 0 || button >= kMouseButtons) {
        throw std::invalid_argument("Input: mouse button " + std::to_string(button) + " is outside 0..2");
    }
}

InputState::Heard::Heard(InputState& state, const InputEvent& input) : state_(state), outer_(!state.hearing_) {
    // The listener is called before the flag goes up: if it throws, no destructor runs for this
    // half-built object, and a raised flag would silence later injections.
    if (outer_ && state.listener_ != nullptr) state.listener_->Heard(input);
    state.hearing_ = true;
}

InputState::Heard::~Heard() {
    // Inner objects leave the flag alone. If they cleared it, a tap's touch up would be heard
    // separately after its touch down.
    if (outer_) state_.hearing_ = false;
}

void InputState::InjectTouchDown(int fingerId, Vector2 position) {
    const Heard heard(*this, InputEvent::At(InputEvent::Kind::TouchDown, position, fingerId));
    pendingFingers_.push_back({fingerId, TouchPhase::Began, position});
}
void InputState::InjectTouchMove(int fingerId, Vector2 position) {
    const Heard heard(*this, InputEvent::At(InputEvent::Kind::TouchMove, position, fingerId));
    pendingFingers_.push_back({fingerId, TouchPhase::Moved, position});
}
void InputState::InjectTouchUp(int fingerId, Vector2 position) {
    const Heard heard(*this, InputEvent::At(InputEvent::Kind::TouchUp, position, fingerId));
    pendingFingers_.push_back({fingerId, TouchPhase::Ended, position});
}
void InputState::InjectTouchCancel(int fingerId) {
    const Heard heard(*this, InputEvent::Of(InputEvent::Kind::TouchCancel, fingerId));
    // The zero position is a filler; BeginFrame leaves a cancelled touch where it last was.
    pendingFingers_.push_back({fingerId, TouchPhase::Canceled, Vector2{}});
}
void InputState::InjectMousePosition(Vector2 position) {
    const Heard heard(*this, InputEvent::At(InputEvent::Kind::MousePosition, position));
    pendingMousePosition_ = position;
}
void InputState::InjectMouseButton(int button, bool down) {
    // Checked before the listener is told, so a refused button is neither heard nor queued.
    CheckButton(button);
    const Heard heard(*this, InputEvent::Of(InputEvent::Kind::MouseButton, button, down));
    pendingButtons_[button].push_back(down);
}
void InputState::InjectScroll(float wheel) {
    const Heard heard(*this, InputEvent::Wheel(wheel));
    pendingScroll_ += wheel;
}

void InputState::InjectTap(Vector2 position, bool useTouch) {
    // Stays alive to the end of the function, which keeps the injections below from being heard as
    // inputs of their own.
    const Heard heard(*this, InputEvent::At(InputEvent::Kind::Tap, position, 0, useTouch));
    if (!useTouch) {
        InjectMousePosition(position);
        InjectMouseButton(0, true);
        InjectMouseButton(0, false);
        return;
    }
    // A finger id that is neither down nor about to be.
    int finger = 0;
    // Queued events count as well as current touches, so two taps injected before the same frame
    // get fingers 0 and 1 rather than sharing one.
    auto used = [&](int id) {
        return std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; }) ||
               std::any_of(pendingFingers_.begin(), pendingFingers_.end(),
                           [id](const FingerEvent& e) { return e.fingerId == id; });
    };
    while (used(finger)) ++finger;
    InjectTouchDown(finger, position);
    InjectTouchUp(finger, position);
}

void InputState::InjectKey(Key key) {
    // Count is the size of the key arrays, not a key, so it is refused too.
    if (key >= Key::Count) throw std::invalid_argument("Input: unknown key");
    const Heard heard(*this, InputEvent::Of(InputEvent::Kind::Key, static_cast<int>(key)));
    pendingKeys_[static_cast<std::size_t>(key)] = true;
}

void InputState::InjectText(std::string text) {
    const Heard heard(*this, InputEvent::Named(InputEvent::Kind::Text, text));
    // The event above only views `text`, so the move has to come after the listener has heard it.
    // A second text before the next frame replaces the first.
    pendingTyped_ = std::move(text);
}

void InputState::BeginFrame() {
    keysDown_ = pendingKeys_;
    pendingKeys_ = {};
    typed_ = std::move(pendingTyped_);
    // Moving from an optional leaves it engaged, so without the reset an emptied string would
    // count as typed text in the next frame.
    pendingTyped_.reset();
    // A finished touch is visible for one whole frame and goes here. This must precede the loop
    // below, which would turn it back into a stationary one.
    std::erase_if(touches_, [](const Touch& t) { return IsOver(t.phase); });
    for (Touch& touch : touches_) {
        // Stationary also marks a finger that has taken no change yet this frame; the `handled`
        // test below relies on it.
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2{};
    }

    // One change per finger per frame; later changes wait for later frames.
    // The queue is taken whole (lists swapped, so a steady stream of
    // injected moves allocates nothing) and what waits goes back in order.
    carried_.clear();
    processing_.clear();
    processing_.swap(pendingFingers_);
    for (const FingerEvent& event : processing_) {
        // Down, move and up queued together for one finger show as Began, Moved and Ended in three
        // successive frames, provided the move changes the position. A move to the same point
        // leaves the finger Stationary, so the up can follow in that same frame.
        const bool handled = std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return t.fingerId == event.fingerId && t.phase != TouchPhase::Stationary;
        });
        // Keeps a finger's events in order: once one waits, its later ones wait behind it.
        const bool waiting = std::any_of(carried_.begin(), carried_.end(),
                                         [&](const FingerEvent& e) { return e.fingerId == event.fingerId; });
        if (handled || waiting) {
            carried_.push_back(event);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == event.fingerId; });
        if (event.phase == TouchPhase::Began) {
            if (it != touches_.end()) {
                Log::Warning("Input: finger " + std::to_string(event.fingerId) + " is already down");
                continue;
            }
            touches_.push_back(Touch{event.fingerId, event.position, Vector2{}, TouchPhase::Began});
            continue;
        }
        if (it == touches_.end()) {
            Log::Warning("Input: finger " + std::to_string(event.fingerId) + " is not down");
            continue;
        }
        if (event.phase == TouchPhase::Canceled) {
            it->phase = TouchPhase::Canceled;
            continue;
        }
        // Taken before the position is overwritten: from (10, 20) to (13, 20) gives (3, 0). A
        // touch up may move the finger as well.
        it->deltaPosition = event.position - it->position;
        it->position = event.position;
        if (event.phase == TouchPhase::Ended) {
            it->phase = TouchPhase::Ended;
        } else if (it->deltaPosition.x != 0.0f || it->deltaPosition.y != 0.0f) {
            it->phase = TouchPhase::Moved;
        }
    }
    // Injected meanwhile (by a hook) comes after what waited from before.
    carried_.insert(carried_.end(), pendingFingers_.begin(), pendingFingers_.end());
    pendingFingers_.swap(carried_);

    for (int b = 0; b < kMouseButtons; ++b) {
        // The down and up flags last one frame; held_ persists until a queued change flips it.
        down_[b] = false;
        up_[b] = false;
        auto& queue = pendingButtons_[b];
        if (queue.empty()) continue;
        const bool pressed = queue.front();
        queue.pop_front();
        // A repeated state is used up with a warning and sets neither flag, so it still costs the
        // button this frame's turn.
        if (pressed == held_[b]) {
            Log::Warning("Input: mouse button " + std::to_string(b) + (pressed ? " is already down" : " is not down"));
            continue;
        }
        held_[b] = pressed;
        down_[b] = pressed;
        up_[b] = !pressed;
    }
    mousePosition_ = pendingMousePosition_;
    scroll_ = pendingScroll_;
    pendingScroll_ = 0.0f;
}

const Touch& InputState::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw std::invalid_argument("Input: touch index " + std::to_string(index) + " is out of range");
    }
    // The reference points into touches_, which the next BeginFrame edits, so it should not
    // outlive the frame.
    return touches_[static_cast<std::size_t>(index)];
}

bool InputState::GetMouseButton(int button) const {
    CheckButton(button);
    return held_[button];
}
bool InputState::GetMouseButtonDown(int button) const {
    CheckButton(button);
    return down_[button];
}
bool InputState::GetMouseButtonUp(int button) const {
    CheckButton(button);
    return up_[button];
}

bool InputState::PointerDown() const {
    // The front touch is the finger that has been down longest, so a second finger landing beside
    // it is no new press. Mouse button 0 counts even while a touch exists.
    return (!touches_.empty() && touches_.front().phase == TouchPhase::Began) || down_[0];
}
// On the release frame the finished touch is still in the list, so PointerPosition gives the
// release point while PointerHeld is already false for that touch.
bool InputState::PointerUp() const { return (!touches_.empty() && IsOver(touches_.front().phase)) || up_[0]; }
bool InputState::PointerHeld() const { return (!touches_.empty() && !IsOver(touches_.front().phase)) || held_[0]; }
Vector2 InputState::PointerPosition() const {
    return touches_.empty() ? mousePosition_ : touches_.front().position;
}

}  // namespace Engine
