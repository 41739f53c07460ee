#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    auto groups = root.GetComponentsInChildren<LayoutGroup>();
    // Depth first lists parents before children; inner groups size first.
    std::reverse(groups.begin(), groups.end());
    for (LayoutGroup* group : groups) group->Rebuild();
}

}  // namespace Engine
