/*
 * Finds the shown document an element belongs to and divides the screen position by its scale, so
 * at scale 2 the point (300, 100) becomes (150, 50).
 */
#include "engine/docui/PanelPoints.h"

#include "engine/docui/Documents.h"
#include "engine/docui/UiDocument.h"

namespace Engine::DocUi {

std::optional<Vector2> PanelPoints::ScreenToPanel(const VisualElement& element, Vector2 screenFromTopLeft) {
    const Documents* documents = element.AttachedDocuments();
    UiDocument* document = documents != nullptr ? documents->DocumentOf(element) : nullptr;
    if (document == nullptr) return std::nullopt;
    const float scale = document->scale();
    return Vector2{screenFromTopLeft.x / scale, screenFromTopLeft.y / scale};
}

}  // namespace Engine::DocUi
