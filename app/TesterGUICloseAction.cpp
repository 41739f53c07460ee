/*
 * Limits itself by unscaled time, then looks for the overlay in the document list and returns
 * whether the press succeeded.
 */
#include "app/TesterGUICloseAction.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/docui/DocumentDump.h"

namespace App {

bool TesterGUICloseAction::operator()(Engine::World& world) {
    const double now = world.time().unscaledTime();
    if (now < next_) return false;
    // Moved on before the search, so a miss waits too: a look at 3.2 s allows the next at 4.2 s.
    next_ = now + 1.0;
    std::vector<Engine::DocUi::DocumentDump::Item> items;
    Engine::DocUi::DocumentDump::List(world, items);
    bool shown = false;
    for (const auto& item : items)
        if (item.kind == Engine::DocUi::DocumentDump::Kind::Document && item.id == "TesterGUI") shown = true;
    return shown && Engine::DocUi::DocumentDump::Press(world, CloseButtonId);
}

}  // namespace App
