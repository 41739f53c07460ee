#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Image.h"

namespace Game {

// One tab of a UITabSwitcher.
struct Tabs {
    Engine::Ref<Engine::GameObject> notselectedBG;
    Engine::Ref<Engine::GameObject> selectedBG;
    // Optional: without it the page and the icon are left alone.
    Engine::Ref<Engine::GameObject> tabName;
    Engine::Ref<Engine::GameObject> tabContents;
    Engine::Ref<Engine::Image> roleIcon;
    Engine::SceneEvent<> onSwitchEvent;
};

}  // namespace Game
