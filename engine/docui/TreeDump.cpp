#include "engine/docui/TreeDump.h"

namespace Engine::DocUi {

namespace {

void DumpTreeInto(const VisualElement& element, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += TreeDump::Line(element);
    out += '\n';
    for (const auto& child : element.HierarchyChildren()) DumpTreeInto(*child, depth + 1, out);
}

}  // namespace

std::string TreeDump::Line(const VisualElement& element) {
    std::string line(element.TypeName());
    if (!element.name.empty()) line += "#" + element.name;
    for (const auto& c : element.classList()) line += "." + c;
    const std::string described = element.Describe();
    if (!described.empty()) line += " " + described;
    return line;
}

std::string TreeDump::Of(const VisualElement& element) {
    std::string out;
    DumpTreeInto(element, 0, out);
    return out;
}

}  // namespace Engine::DocUi
