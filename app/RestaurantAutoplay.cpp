#include "app/RestaurantAutoplay.h"

#include <exception>
#include <memory>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/WelcomeBackManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packaging/StorageRoomUiElementsContainer.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"

namespace App {
namespace {

bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// Presses a button the way a player would; false when it is not on screen,
// covered or not interactable.
bool PressOnScreen(Engine::World& world, const Engine::Button* button) {
    if (button == nullptr || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    const std::string id = Engine::ScreenDump::IdOf(button->gameObject());
    return Engine::ScreenDump::Find(world, id) != nullptr && Engine::ScreenDump::Press(world, id);
}

// Once per second: a tap on each green button whose machine shows demand.
class ProduceAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        next_ = now + RestaurantAutoplay::ActSeconds;
        bool acted = false;
        auto& taps = world.GetSystem<Engine::WorldTapDetector>();
        world.FindObjectsOfType(buttons_);
        for (Game::FoodProductionMachineButton* button : buttons_) {
            const Game::FoodProductionMachine* machine = button->foodProductionMachine.Get();
            if (machine == nullptr || !Shown(button->greenButton) || !Shown(machine->ordersCanvas)) continue;
            try {
                acted = taps.TapObject(button->gameObject()) || acted;
            } catch (const std::exception&) {
                // No collider or no camera: nothing a player could tap either.
            }
        }
        return acted;
    }

private:
    double next_ = 0.0;
    std::vector<Game::FoodProductionMachineButton*> buttons_;  // kept: asked again and again
};

// The storage room's empty mark: open the room, buy, close.
class PackagingAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        Game::StorageRoomManager* storage = Game::StorageRoomManager::Instance;
        Game::StorageRoomUiManager* panel = Game::StorageRoomUiManager::Instance;
        if (storage == nullptr || panel == nullptr) return false;
        switch (step_) {
        case Step::Watch:
            next_ = now + RestaurantAutoplay::ActSeconds;
            if (!Shown(storage->exclamationMark)) return false;
            if (!PressOnScreen(world, storage->areaInteractableButton.Get())) return false;
            step_ = Step::Buy;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case Step::Buy: {
            step_ = Step::Close;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            for (Game::StorageRoomUiElementsContainer* row : world.FindObjectsOfType<Game::StorageRoomUiElementsContainer>()) {
                if (PressOnScreen(world, row->buyButton.Get())) return true;
            }
            return false;
        }
        case Step::Close:
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::ActSeconds;
            return PressOnScreen(world, panel->closeButton.Get());
        }
        return false;
    }

private:
    enum class Step { Watch, Buy, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
};

// The welcome-back panel: ask for the video, and take the plain amount when
// the panel is still open a second later.
class WelcomeBackAction {
public:
    bool operator()(Engine::World& world) {
        const Game::WelcomeBackManager* manager = Game::WelcomeBackManager::Instance();
        if (manager == nullptr || !manager->PanelOpen()) {
            videoAsked_ = false;
            next_ = 0.0;
            return false;
        }
        const double now = world.time().time();
        if (now < next_) return false;
        // A press lands over the next frames: look again a second later.
        next_ = now + RestaurantAutoplay::ActSeconds;
        if (!videoAsked_) {
            videoAsked_ = PressOnScreen(world, manager->videoClaimButton.Get());
            return videoAsked_;
        }
        return PressOnScreen(world, manager->claimButton.Get());
    }

private:
    bool videoAsked_ = false;
    double next_ = 0.0;
};

}  // namespace

void RestaurantAutoplay::AddActions(AutoPlayer& autoplay) {
    autoplay.Add("welcome back", WelcomeBackAction{});
    autoplay.Add("packaging", PackagingAction{});
    autoplay.Add("produce", ProduceAction{});
}

}  // namespace App
