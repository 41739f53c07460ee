#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Game {

// Set-up of the "+" icon canvases: one picture for all, first child named alike.
class PlusIcon : public Engine::Component {
public:
    static constexpr const char* IconName = "Plus Icon";

    std::vector<Engine::Ref<Engine::RectTransform>> plusIconCanvases;
    std::string newPlusIcon;

    void DoNeedful();
};

}  // namespace Game
