#pragma once
// Reads the floating messages ("AD Not Available!") of the scene's popup;
// a world without one (a test's own small scene) gets one with just the label.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"

namespace TestSupport {

class FloatingMessages {
public:
    explicit FloatingMessages(Engine::World& world) {
        if (Game::NotEnoughMoneyPopUpManager* scene = Game::NotEnoughMoneyPopUpManager::Instance()) {
            text_ = scene->notEnoughMoneyText;
            return;
        }
        Engine::GameObject& object = world.CreateGameObject("FloatingMessages");
        auto& popup = object.AddComponent<Game::NotEnoughMoneyPopUpManager>();
        Engine::GameObject& label = world.CreateGameObject("Message", &object.transform());
        popup.notEnoughMoneyTextRT = label.AddComponent<Engine::RectTransform>();
        popup.notEnoughMoneyText = label.AddComponent<Engine::Text>();
        label.SetActive(false);
        text_ = popup.notEnoughMoneyText;
    }
    // The message rising now; empty when none.
    std::string Shown() const {
        return text_ && text_->gameObject().activeInHierarchy() ? text_->text() : std::string();
    }

private:
    Engine::Ref<Engine::Text> text_;
};

}  // namespace TestSupport
