#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/docui/Style.h"

namespace Engine {
class Resources;
}

namespace Engine::DocUi {

class ElementTypes;
class VisualElement;

// A packaged document layout: a class table (style class to style) and an
// element tree. Read whole or not at all: a damaged or hostile file is
// refused, never shown in part.
class DocumentLayout {
public:
    static constexpr std::size_t MaxBytes = 1024 * 1024;
    static constexpr std::size_t MaxElements = 20000;
    static constexpr int MaxDepth = 64;

    struct Node {
        std::string kind;
        std::string name;
        std::vector<std::string> classes;
        Style style;
        std::string text;
        std::optional<bool> boolValue;
        std::optional<float> numberValue;
        std::optional<std::string> textValue;
        std::optional<float> low;
        std::optional<float> high;
        std::vector<std::string> choices;
        std::vector<Node> children;
    };

    const std::map<std::string, Style, std::less<>>& classes() const { return classes_; }
    const std::vector<Node>& elements() const { return elements_; }
    // The class table's style for a class, or null.
    const Style* ClassStyle(std::string_view className) const;

    // Builds a fresh tree of the layout's elements under `root`; elements of
    // qualified type names come from `types` (plain elements without it).
    void BuildInto(VisualElement& root, const ElementTypes* types = nullptr) const;
    // Whether an element of this kind is anywhere in the layout.
    bool UsesKind(std::string_view kind) const;

    // Reads packaged JSON ({"classes": {class: style}, "elements": [element]});
    // null with one log line naming the resource when it is missing, not
    // JSON, holds an unknown kind (other than a qualified type name) or style, nests deeper than 64, holds more
    // than 20,000 elements or is over 1 MB.
    static std::shared_ptr<DocumentLayout> Load(const Resources& resources, std::string_view resourceName);
    // The same from text; `error` tells why it was refused.
    static std::shared_ptr<DocumentLayout> Parse(std::string_view text, std::string& error);

private:
    std::map<std::string, Style, std::less<>> classes_;
    std::vector<Node> elements_;
};

}  // namespace Engine::DocUi
