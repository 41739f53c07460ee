/*
 * Writes an element tree as indented text by recursing through it, parent before children, into
 * one shared string.
 */
#include "engine/docui/TreeDump.h"

namespace Engine::DocUi {

namespace {

void DumpTreeInto(const VisualElement& element, int depth, std::string& out,
                  const std::function<std::string(const VisualElement&)>& suffix) {
    // Two blanks a level: an element at depth 2 starts after four.
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += TreeDump::Line(element);
    // An empty std::function tests false; calling it would throw.
    if (suffix) out += suffix(element);
    out += '\n';
    // Hierarchy children are used, so a control's inner parts show up too.
    for (const auto& child : element.HierarchyChildren()) DumpTreeInto(*child, depth + 1, out, suffix);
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

std::string TreeDump::Of(const VisualElement& element, const std::function<std::string(const VisualElement&)>& suffix) {
    std::string out;
    DumpTreeInto(element, 0, out, suffix);
    return out;
}

}  // namespace Engine::DocUi
