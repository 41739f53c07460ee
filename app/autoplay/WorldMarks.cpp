#include "app/autoplay/WorldMarks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace App {

namespace {

bool Shown(const Engine::GameObject& target, std::string_view path) {
    const Engine::Transform* mark = target.transform().Find(path);
    return mark != nullptr && mark->gameObject().activeInHierarchy();
}

}  // namespace

std::string WorldMarks::Text(const Engine::GameObject& target) {
    std::string text;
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
