#pragma once
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine::DocUi {

class DropdownField;
class Slider;
class TextField;
class UiDocument;
class VisualElement;

// The pointer on the shown documents, at the input phase: it goes to the
// topmost document under it (higher sorting order, then what draws later).
// Press and release on one control clicks a button, flips a toggle, opens or
// closes a foldout by its header, focuses a text field; a press on a
// slider's track sets the value under the pointer and a drag moves it; a tap
// on a drop-down lists its choices and a tap on one selects it (a tap
// elsewhere closes the list); the wheel scrolls the view under the pointer.
// A press on a document reaches neither the canvases nor the world. Typed
// text replaces the focused field's text.
class DocumentInput final : public WorldSystem {
public:
    explicit DocumentInput(World& world);

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::Input); }
    void OnFramePhase(FramePhase phase) override;

    // Whether a shown document takes the pointer at this screen point.
    bool Blocks(Vector2 screenPoint);
    // The element that would take a tap there, and its document, or nulls.
    struct Hit {
        UiDocument* document = nullptr;
        VisualElement* element = nullptr;
    };
    Hit ElementAt(Vector2 screenPoint);

    TextField* focusedTextField() const;
    // The open drop-down's choice rectangles lie under it, one line each, in panel units.
    DropdownField* openDropdown() const;
    Rect ChoiceRect(const DropdownField& dropdown, int index) const;
    // A document's tree is going: nothing of it stays pressed, focused or open.
    void Forget(const VisualElement& root);

private:
    void Press(Vector2 point);
    void Release(Vector2 point);
    void Drag(Vector2 point);
    void Wheel(Vector2 point, float wheel);
    bool PressOpenDropdown(Vector2 point);

    std::shared_ptr<VisualElement> pressed_;
    std::shared_ptr<VisualElement> pressedRoot_;
    UiDocument* pressedDocument_ = nullptr;
    std::shared_ptr<Slider> dragging_;
    std::weak_ptr<TextField> focused_;
    std::weak_ptr<DropdownField> open_;
    UiDocument* openDocument_ = nullptr;
    bool pressing_ = false;
    std::vector<UiDocument*> documents_;
};

}  // namespace Engine::DocUi
