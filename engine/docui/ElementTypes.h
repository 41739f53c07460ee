#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"

namespace Engine::DocUi {

class VisualElement;

// The element types of the code above the engine that layouts may name by
// their qualified type name ("Company.Module.Type"). A layout element of an
// unregistered type is built as a plain element, with a warning.
class ElementTypes final : public WorldSystem {
public:
    using Factory = std::function<std::shared_ptr<VisualElement>()>;

    explicit ElementTypes(World& world) : WorldSystem(world) {}

    // False when the name was registered already (the first factory stays).
    bool Register(std::string typeName, Factory make);
    bool Has(std::string_view typeName) const { return types_.find(typeName) != types_.end(); }
    // A new element of the type, or null when it is unknown or its factory gave none.
    std::shared_ptr<VisualElement> Make(std::string_view typeName) const;

    // Whether a layout kind names such a type: dot-separated identifiers, at least two.
    static bool IsQualifiedName(std::string_view kind);

private:
    std::map<std::string, Factory, std::less<>> types_;
};

}  // namespace Engine::DocUi
