#include "app/autoplay/PackagingAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packaging/StorageRoomUiElementsContainer.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"

namespace App {

bool PackagingAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    Game::StorageRoomManager* storage = Game::StorageRoomManager::Instance;
    Game::StorageRoomUiManager* panel = Game::StorageRoomUiManager::Instance;
    if (storage == nullptr || panel == nullptr) return false;
    switch (step_) {
    case Step::Watch:
        next_ = now + RestaurantAutoplay::ActSeconds;
        // One panel at a time (the side panel is how these open).
        if (AutoplayScreen::OrdersPanelOpen() || AutoplayScreen::OtherPanelOpen(false)) return false;
        switch (AutoplayScreen::TapIndicator(world, &Game::ProductionPipelineIndicatorHandler::packgingSupplyIndicator)) {
        case AutoplayScreen::IndicatorTap::Opening:
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case AutoplayScreen::IndicatorTap::Pressed:
            step_ = Step::Buy;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case AutoplayScreen::IndicatorTap::NotShown:
        case AutoplayScreen::IndicatorTap::Refused:
            break;
        }
        // Else from the storage room's own mark.
        if (!AutoplayScreen::Shown(storage->exclamationMark)) return false;
        if (!AutoplayScreen::PressOnScreen(world, storage->areaInteractableButton.Get())) return false;
        step_ = Step::Buy;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        return true;
    case Step::Buy: {
        step_ = Step::Close;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        for (Game::StorageRoomUiElementsContainer* row : world.FindObjectsOfType<Game::StorageRoomUiElementsContainer>()) {
            if (AutoplayScreen::PressOnScreen(world, row->buyButton.Get())) return true;
        }
        return false;
    }
    case Step::Close: {
        next_ = now + RestaurantAutoplay::ActSeconds;
        const bool open = panel->canvasGroupDoFader && panel->canvasGroupDoFader->gameObject().activeInHierarchy();
        const bool pressed = open && AutoplayScreen::PressOnScreen(world, panel->closeButton.Get());
        // A close that something drew over is tried again: the panel would cover the HUD for good.
        if (pressed || !open) step_ = Step::Watch;
        return pressed;
    }
    }
    return false;
}

}  // namespace App
