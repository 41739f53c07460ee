/*
 * Tests for active objects at fixed paths below a target; the printed list and the query by name
 * go through the same test, so they agree.
 */
#include "app/autoplay/WorldMarks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

namespace App {

namespace {

bool Shown(const Engine::GameObject& target, std::string_view path) {
    const Engine::Transform* mark = target.transform().Find(path);
    if (mark == nullptr || !mark->gameObject().activeInHierarchy()) return false;
    // A button that refuses taps is drawn greyed: not the mark a player looks for.
    const Engine::Selectable* button = mark->gameObject().GetComponent<Engine::Selectable>();
    // An object without a Selectable counts by being active alone.
    return button == nullptr || button->IsInteractable();
}

}  // namespace

std::string WorldMarks::Text(const Engine::GameObject& target) {
    std::string text;
    // Only the first mark found writes the word "shows"; later ones add a space and their name, in
    // the order of Marks.
    for (const Mark& mark : Marks)
        if (Shown(target, mark.path)) (text += text.empty() ? " shows " : " ") += mark.name;
    return text;
}

bool WorldMarks::Shows(const Engine::GameObject& target, std::string_view name) {
    for (const Mark& mark : Marks)
        if (mark.name == name) return Shown(target, mark.path);
    return false;
}

}  // namespace App
