/*
 * Turns the frame's pointer, wheel and typed text into actions on the shown elements. ElementAt
 * finds the deepest element under a screen point and ControlOf climbs from it to the control it
 * belongs to. Press records that control with its root and document; Drag and Release work from
 * the record, and Release acts only when the same control is still under the pointer. Hit-testing
 * reads laid-out rectangles, so OnFramePhase runs the layout pass before it handles the pointer.
 * The document pointers kept between frames are raw, so Forget has to be called before a
 * document's tree goes.
 */
#include "engine/docui/DocumentInput.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/World.h"
#include "engine/docui/Button.h"
#include "engine/docui/DocumentLayoutPass.h"
#include "engine/docui/Documents.h"
#include "engine/docui/DropdownField.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/ListView.h"
#include "engine/docui/ScrollView.h"
#include "engine/docui/Slider.h"
#include "engine/docui/TextField.h"
#include "engine/docui/Toggle.h"
#include "engine/docui/UiDocument.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace Engine::DocUi {

namespace {

constexpr float kChoiceHeight = 18.0f;
// Panel units a wheel notch (120 wheel units) scrolls a view by, and list rows.
constexpr float kWheelUnits = 120.0f;
constexpr float kScrollPerNotch = 40.0f;
constexpr int kRowsPerNotch = 3;

// The deepest element under the point that the pointer picks, drawn last first.
VisualElement* PickAt(VisualElement& element, Vector2 point) {
    // Children are tried before the element itself and without testing its rectangle first, so a
    // child reaching outside its parent can still be hit. An element that ignores picking or is
    // hidden drops out only itself; its children are judged on their own.
    const auto& children = element.HierarchyChildren();
    for (std::size_t i = children.size(); i-- > 0;) {
        VisualElement& child = *children[i];
        if (!element.ShowsChild(child) || !child.laidOut() || child.resolvedStyle().display == Display::None) continue;
        if (VisualElement* hit = PickAt(child, point)) return hit;
    }
    if (element.pickingMode == PickingMode::Ignore || !element.visibleInHierarchy()) return nullptr;
    return element.clipRect().Contains(point) ? &element : nullptr;
}

// The control an element belongs to: itself or the nearest one above it.
VisualElement* ControlOf(VisualElement* element) {
    // A label inside a button resolves to the button. With no control above it the element stands
    // for itself, so plain elements can still be pressed and get click events.
    for (VisualElement* up = element; up != nullptr; up = up->parent()) {
        if (ElementAs<Button>(up) || ElementAs<Toggle>(up) || ElementAs<Slider>(up) ||
            ElementAs<TextField>(up) || ElementAs<DropdownField>(up))
            return up;
    }
    return element;
}

// Runs code that may call user handlers. A std::exception ends only that call and is logged under
// the given name, so the rest of the dispatch goes on.
template <class Fn>
void RunHandlers(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        Log::Exception(error, what);
    }
}

}  // namespace

DocumentInput::DocumentInput(World& world) : WorldSystem(world) {
    // The frame's input must be current before this reads it.
    world.GetSystem<Input>();
}

DocumentInput::Hit DocumentInput::ElementAt(Vector2 screenPoint) {
    auto* documents = world().FindSystem<Documents>();
    if (documents == nullptr) return {};
    documents->ShownDocuments(documents_);
    Hit hit;
    // Walks from the back, so the last document in the list wins and the search ends at its first
    // hit. The point is converted for each document separately.
    for (std::size_t i = documents_.size(); i-- > 0 && hit.element == nullptr;) {
        UiDocument* document = documents_[i];
        const auto& root = document->rootVisualElement();
        if (!root) continue;
        if (VisualElement* found = PickAt(*root, document->ScreenToPanel(screenPoint))) hit = {document, found};
    }
    // The list is a member only to reuse its memory; clearing it keeps no document pointers
    // between calls.
    documents_.clear();
    return hit;
}

bool DocumentInput::Blocks(Vector2 screenPoint) {
    // The open list hangs below its field's own rectangle, where hit-testing the tree may find
    // nothing, so its choices are tested separately.
    if (auto open = open_.lock(); open && openDocument_ != nullptr) {
        const Vector2 p = openDocument_->ScreenToPanel(screenPoint);
        for (int i = 0; i < static_cast<int>(open->choices().size()); ++i)
            if (ChoiceRect(*open, i).Contains(p)) return true;
    }
    return ElementAt(screenPoint).element != nullptr;
}

// A field taken out of its tree counts as unfocused even while something else keeps it alive.
TextField* DocumentInput::focusedTextField() const {
    auto field = focused_.lock();
    return field && field->IsAttached() ? field.get() : nullptr;
}

DropdownField* DocumentInput::openDropdown() const {
    auto open = open_.lock();
    return open && open->isOpen() && open->IsAttached() ? open.get() : nullptr;
}

Rect DocumentInput::ChoiceRect(const DropdownField& dropdown, int index) const {
    const Rect& field = dropdown.layout();
    // Lines stack down from the field's lower edge: with yMax 60, choice 2 starts at 60 + 2 * 18 =
    // 96 and ends at 114.
    return Rect(field.x, field.yMax() + static_cast<float>(index) * kChoiceHeight, field.width, kChoiceHeight);
}

void DocumentInput::Forget(const VisualElement& root) {
    // Only the document pointer is dropped here. Drag stops when it is null, and the coming
    // Release still clears the rest of the press.
    if (pressedRoot_.get() == &root) {
        pressedDocument_ = nullptr;
    }
    if (auto open = open_.lock(); open && root.Contains(*open)) {
        open->SetOpen(false);
        open_.reset();
        openDocument_ = nullptr;
    }
    if (auto field = focused_.lock(); field && root.Contains(*field)) focused_.reset();
}

void DocumentInput::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    auto* documents = world().FindSystem<Documents>();
    const Input& input = world().GetSystem<Input>();
    // Typed text is applied before the pointer, so it goes to the field focused before this
    // frame's tap.
    if (const auto& typed = input.TypedText(); typed && focusedTextField() != nullptr) {
        std::shared_ptr<TextField> field = focused_.lock();
        RunHandlers("TextField", [&] { field->SetValue(*typed); });
    }
    if (documents == nullptr) return;
    // Frames without pointer or wheel activity leave here and don't pay for a layout pass.
    if (!input.PointerDown() && !input.PointerUp() && !pressing_ && input.ScrollWheel() == 0.0f) return;
    world().GetSystem<DocumentLayoutPass>().Run();
    const Vector2 point = input.PointerPosition();
    if (input.ScrollWheel() != 0.0f) Wheel(input.MousePosition(), input.ScrollWheel());
    // Press comes before Release, so a tap that begins and ends within one frame still works.
    if (input.PointerDown()) Press(point);
    else if (pressing_ && input.PointerHeld()) Drag(point);
    if (input.PointerUp()) Release(point);
}

bool DocumentInput::PressOpenDropdown(Vector2 point) {
    std::shared_ptr<DropdownField> open = open_.lock();
    if (!open || openDocument_ == nullptr) return false;
    const Vector2 p = openDocument_->ScreenToPanel(point);
    // The list is closed and forgotten before SetIndex runs handlers, so they already find no open
    // drop-down. The local pointer keeps the field alive meanwhile.
    open->SetOpen(false);
    open_.reset();
    openDocument_ = nullptr;
    for (int i = 0; i < static_cast<int>(open->choices().size()); ++i) {
        if (!ChoiceRect(*open, i).Contains(p)) continue;
        RunHandlers("DropdownField", [&] { open->SetIndex(i); });
        return true;
    }
    return false;  // closed; the press goes on to what lies there
}

void DocumentInput::Press(Vector2 point) {
    if (PressOpenDropdown(point)) {
        pressing_ = true;  // the choice took the press; its release does nothing
        pressed_.reset();
        return;
    }
    const Hit hit = ElementAt(point);
    // A press that hits no element is not tracked, so releasing it over a control does nothing.
    pressing_ = hit.element != nullptr;
    pressed_.reset();
    dragging_.reset();
    if (!pressing_) return;
    VisualElement* control = ControlOf(hit.element);
    pressed_ = control->SharedSelf();
    pressedRoot_ = hit.document->rootVisualElement();
    pressedDocument_ = hit.document;
    // A disabled control still holds the press, but neither its value nor its state changes;
    // Release checks again.
    if (!control->enabledInHierarchy()) return;
    if (auto* slider = ElementAs<Slider>(control)) {
        dragging_ = std::static_pointer_cast<Slider>(pressed_);
        const Vector2 p = hit.document->ScreenToPanel(point);
        RunHandlers("Slider", [&] { slider->SetValue(slider->ValueAtTrackX(p.x)); });
    }
}

void DocumentInput::Drag(Vector2 point) {
    // Only the horizontal position counts, so the pointer may leave the track vertically while
    // dragging.
    if (!dragging_ || pressedDocument_ == nullptr || !dragging_->IsAttached()) return;
    const Vector2 p = pressedDocument_->ScreenToPanel(point);
    std::shared_ptr<Slider> slider = dragging_;
    RunHandlers("Slider", [&] { slider->SetValue(slider->ValueAtTrackX(p.x)); });
}

void DocumentInput::Release(Vector2 point) {
    if (!pressing_) return;
    pressing_ = false;
    // Takes the slider to the release point; this must come before the pressed document is
    // cleared, because Drag converts through it.
    if (dragging_) Drag(point);
    dragging_.reset();
    // Held through the dispatch: a handler may hide its document or remove its element.
    std::shared_ptr<VisualElement> pressed = std::move(pressed_);
    std::shared_ptr<VisualElement> root = std::move(pressedRoot_);
    pressedDocument_ = nullptr;
    if (!pressed || !pressed->IsAttached() || !pressed->enabledInHierarchy()) return;
    // Sliding off a button before letting go cancels the click.
    const Hit hit = ElementAt(point);
    if (hit.element == nullptr || ControlOf(hit.element) != pressed.get()) return;
    // A slider has no branch, since its value was set during the press; it only gets the click
    // event below.
    if (auto* button = ElementAs<Button>(pressed.get())) {
        RunHandlers("Button", [&] { button->Click(); });
    } else if (auto* toggle = ElementAs<Toggle>(pressed.get())) {
        RunHandlers("Toggle", [&] { toggle->SetValue(!toggle->value()); });
    } else if (ElementAs<TextField>(pressed.get()) != nullptr) {
        // Focus moves only when another field is tapped or the tree goes; a tap elsewhere leaves
        // it.
        focused_ = std::static_pointer_cast<TextField>(pressed);
    } else if (auto* dropdown = ElementAs<DropdownField>(pressed.get())) {
        dropdown->SetOpen(true);
        open_ = std::static_pointer_cast<DropdownField>(pressed);
        openDocument_ = hit.document;
    }
    // Then the click event, on the element and up through the elements above it.
    for (std::shared_ptr<VisualElement> up = pressed; up;) {
        RunHandlers("click", [&] { up->clickEvent().Invoke(); });
        // The parent is read after the handlers ran, so the climb follows the tree as they left
        // it.
        VisualElement* above = up->parent();
        up = above != nullptr ? above->SharedSelf() : nullptr;
    }
}

void DocumentInput::Wheel(Vector2 point, float wheel) {
    const Hit hit = ElementAt(point);
    // The innermost list or scroll view takes the whole movement; nothing is passed on to an outer
    // one.
    for (VisualElement* up = hit.element; up != nullptr; up = up->parent()) {
        const float notches = wheel / kWheelUnits;
        if (auto* list = ElementAs<ListView>(up)) {
            const int rows = static_cast<int>(std::lround(-notches * kRowsPerNotch));
            // Small movements still scroll one row: wheel 120 gives -3 rows, while 15 gives
            // -0.375, which rounds to 0 and becomes -1.
            list->ScrollRows(rows != 0 ? rows : (wheel > 0 ? -1 : 1));
            return;
        }
        if (auto* scroll = ElementAs<ScrollView>(up)) {
            scroll->ScrollBy(-notches * kScrollPerNotch);
            return;
        }
    }
}

}  // namespace Engine::DocUi
