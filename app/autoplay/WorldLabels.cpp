/*
 * Reads label texts from objects at fixed paths below a target; the printed line and the lookup by
 * name share one test of what is drawn, so they agree.
 */
#include "app/autoplay/WorldLabels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace App {
namespace {

std::optional<std::string> Drawn(const Engine::GameObject& target, std::string_view path) {
    const Engine::Transform* at = target.transform().Find(path);
    if (at == nullptr || !at->gameObject().activeInHierarchy()) return std::nullopt;
    const Engine::Text* text = at->gameObject().GetComponent<Engine::Text>();
    if (text == nullptr || text->text().empty()) return std::nullopt;
    return text->text();
}

}  // namespace

std::string WorldLabels::Text(const Engine::GameObject& target) {
    std::string text;
    // Each part brings its own leading space: a count of 3 with the price hidden gives ` reads
    // "3"`.
    for (const Label& label : Labels)
        if (const auto drawn = Drawn(target, label.path)) ((text += ' ') += label.name) += " \"" + *drawn + '"';
    return text;
}

std::optional<std::string> WorldLabels::Get(const Engine::GameObject& target, std::string_view name) {
    for (const Label& label : Labels)
        if (label.name == name) return Drawn(target, label.path);
    // An unknown name looks the same to the caller as a label that is not drawn.
    return std::nullopt;
}

}  // namespace App
