#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Image.h"

namespace Game {

class GlobalVariablesContainer;

// One portrait button under the new-order card; the scene binds its event
// to showing that button's offer.
class NewOrderUICharactersButtons : public Engine::Component {
public:
    Engine::Ref<Engine::Image> characterIconBG;
    Engine::Ref<Engine::Image> characterIcon;
    Engine::SceneEvent<> OnButtonClickEvent;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;

    void ButtonClicked() { OnButtonClickEvent.Invoke(); }
};

}  // namespace Game
