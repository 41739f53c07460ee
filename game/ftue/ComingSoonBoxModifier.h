#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Game {

// Holds the scene's coming-soon boxes and their level labels; it changes nothing.
class ComingSoonBoxModifier : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Text>> comingSoonBoxLevelTexts;
    std::vector<Engine::Ref<Engine::GameObject>> comingSoonBoxes;

    void ModifyComingSoonBox() {}
};

}  // namespace Game
