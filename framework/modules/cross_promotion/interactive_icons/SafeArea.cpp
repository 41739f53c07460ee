/*
 * Keeps the element's margins in step with the device's safe area. The constructor subscribes to
 * geometry changes, and each of them runs ApplySafeArea, which reads the screen through the
 * attached document's world and converts the borders to panel units. RegisterType hands layouts a
 * factory that makes the element as a shared object.
 */
#include "framework/modules/cross_promotion/interactive_icons/SafeArea.h"

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/docui/Documents.h"
#include "engine/docui/ElementTypes.h"
#include "engine/docui/PanelPoints.h"

namespace Lumora::CrossPromo::InteractiveIconsUI {

SafeArea::SafeArea() {
    style.flexGrow = 1.0f;
    style.flexShrink = 1.0f;
    pickingMode = Engine::DocUi::PickingMode::Ignore;
    geometryChanged().Add(this, &SafeArea::OnGeometryChanged);
}

void SafeArea::ApplySafeArea() {
    const Engine::DocUi::Documents* documents = AttachedDocuments();
    if (documents == nullptr) return;
    const auto& device = documents->world().device();
    const Engine::Rect safe = device.SafeArea();
    const auto width = static_cast<float>(device.ScreenWidth());
    const auto height = static_cast<float>(device.ScreenHeight());
    // Safe area from the bottom left; the borders as screen offsets from the top left.
    const auto leftTop = Engine::DocUi::PanelPoints::ScreenToPanel(*this, {safe.x, height - (safe.height + safe.y)});
    // On a 1000 by 2000 screen with a safe area at x 0, y 50, width 1000 and height 1850, the
    // offsets before conversion are left 0, top 100, right 0 and bottom 50.
    const auto rightBottom = Engine::DocUi::PanelPoints::ScreenToPanel(*this, {width - (safe.width + safe.x), safe.y});
    // Both conversions must succeed before a margin is written, so the four never mix old and new
    // values.
    if (!leftTop || !rightBottom) return;
    style.marginLeft = Engine::DocUi::Length::Pixels(leftTop->x);
    style.marginTop = Engine::DocUi::Length::Pixels(leftTop->y);
    style.marginRight = Engine::DocUi::Length::Pixels(rightBottom->x);
    style.marginBottom = Engine::DocUi::Length::Pixels(rightBottom->y);
}

bool SafeArea::RegisterType(Engine::World& world) {
    return world.GetSystem<Engine::DocUi::ElementTypes>().Register(std::string(QualifiedName),
                                                                   [] { return std::make_shared<SafeArea>(); });
}

}  // namespace Lumora::CrossPromo::InteractiveIconsUI
