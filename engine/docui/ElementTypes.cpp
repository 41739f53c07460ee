/*
 * Maps qualified type names to factories, checking a name's form when it is registered and not
 * when it is looked up.
 */
#include "engine/docui/ElementTypes.h"

#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

bool ElementTypes::Register(std::string typeName, Factory make) {
    if (!make || !IsQualifiedName(typeName)) return false;
    // A taken name leaves the map as it was, and second is then false.
    return types_.emplace(std::move(typeName), std::move(make)).second;
}

std::shared_ptr<VisualElement> ElementTypes::Make(std::string_view typeName) const {
    auto it = types_.find(typeName);
    return it != types_.end() ? it->second() : nullptr;
}

bool ElementTypes::IsQualifiedName(std::string_view kind) {
    if (kind.empty() || kind.size() > 256) return false;
    int parts = 1;
    bool startOfPart = true;
    for (char c : kind) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (c == '.') {
            if (startOfPart) return false;
            startOfPart = true;
            ++parts;
        } else if (letter || (digit && !startOfPart)) {
            startOfPart = false;
        } else {
            return false;
        }
    }
    // "A.B2" passes with two parts; "A" has too few, "A." ends on an empty part and "A.2B" starts
    // one with a digit.
    return !startOfPart && parts >= 2;
}

}  // namespace Engine::DocUi
