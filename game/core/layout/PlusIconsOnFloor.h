#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace Game {

// The floor's "+" icons, which tutorial steps make ignore taps for a while.
class PlusIconsOnFloor : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::CanvasGroup>> allPlusIconsCanvasGroup;

    // Visible either way; only whether they take taps changes.
    void EnableAllPlusIconsCanvas(bool enable);
};

}  // namespace Game
