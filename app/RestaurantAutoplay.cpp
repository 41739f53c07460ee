#include "app/RestaurantAutoplay.h"

#include <exception>
#include <memory>

#include "app/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenDump.h"
#include "engine/storage/Prefs.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/WelcomeBackManager.h"
#include "game/customers/MarketingUIManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packaging/StorageRoomUiElementsContainer.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"
#include "game/kitchen/supplies/DrinkSupply.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SupplierUIElementsContainer.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/SupplyManagementUIManager.h"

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

// What tutorials not built yet would leave behind, written at the autoplay's
// first action; each row goes with the issue that builds its tutorial.
struct TutorialFlagRow {
    const char* key;
    const char* removedWith;
    // What the finished tutorial shows at once (its end re-applies it later).
    const char* hudButton;
};
constexpr TutorialFlagRow TutorialFlagRows[] = {
    {Game::FTUEManager::MissionFTUEDone, "the missions tutorial", nullptr},
    {Game::FTUEManager::MarketingFTUEFinished, "the marketing tutorial", "Marketing"},
};

class TutorialFlagsAction {
public:
    bool operator()(Engine::World& world) {
        if (done_ || Game::GlobalVariablesContainer::Instance() == nullptr) return false;
        Game::FTUEManager* ftue = Game::FTUEManager::Instance();
        if (ftue == nullptr || ftue->inFTUE) return false;
        done_ = true;
        bool wrote = false;
        for (const TutorialFlagRow& row : TutorialFlagRows) {
            if (world.prefs().GetInt(row.key, 0) == 1) continue;
            world.prefs().SetInt(row.key, 1);
            wrote = true;
            if (row.hudButton != nullptr) Game::GlobalVariablesContainer::Instance()->EnableGivenHUDButton(row.hudButton);
        }
        // The end of the onboarding chain, as those tutorials' ends run it
        // (it brings out the supply systems).
        if (wrote) ftue->EndOnboardingFTUE();
        // Not a player's action: the turn goes on to the others.
        return false;
    }

private:
    bool done_ = false;
};

// Once per second: a tap on each green button whose machine shows demand.
class ProduceAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        next_ = now + RestaurantAutoplay::ActSeconds;
        bool acted = false;
        auto& taps = world.GetSystem<Engine::WorldTapDetector>();
        for (Game::FoodProductionMachineButton* button : world.FindObjectsOfType<Game::FoodProductionMachineButton>()) {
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

// A machine whose stack or tank alarms and whose button is red: tap the
// machine, press the largest offer the cash buys, close the panel.
class SuppliesAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        Game::SuppliesManagementManager* supplies = Game::SuppliesManagementManager::Instance();
        Game::SupplyManagementUIManager* panel = supplies ? supplies->supplyManagementUIManager.Get() : nullptr;
        if (panel == nullptr) return false;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        switch (step_) {
        case Step::Watch:
            next_ = now + RestaurantAutoplay::ActSeconds;
            if (!TapAlarmingMachine(world, *supplies)) return false;
            step_ = Step::Buy;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case Step::Buy: {
            step_ = Step::Close;
            Game::SupplierUIElementsContainer* best = nullptr;
            for (const auto& ref : panel->supplierUIElementsContainers) {
                Game::SupplierUIElementsContainer* row = ref.Get();
                if (row == nullptr || !ButtonShown(row->buyButton) || !row->buyButton->IsInteractable()) continue;
                if (best == nullptr || row->supplyCount > best->supplyCount) best = row;
            }
            return best != nullptr && PressOnScreen(world, best->buyButton.Get());
        }
        case Step::Close:
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::ActSeconds;
            return PressOnScreen(world, panel->closeButton.Get());
        }
        return false;
    }

private:
    static bool ButtonShown(const Engine::Ref<Engine::Button>& button) {
        return button && button->gameObject().activeInHierarchy();
    }

    static bool Alarming(const Game::SuppliesManagementManager& supplies, std::int32_t i) {
        const Game::FoodSupplyStack* stack = supplies.Stack(i);
        if (stack != nullptr) return stack->gameObject().activeInHierarchy() && stack->Alarming();
        const Game::DrinkSupply* tank = supplies.Tank(i - Game::SuppliesManagementManager::FoodStackCount);
        return tank != nullptr && tank->gameObject().activeInHierarchy() && tank->Alarming();
    }

    static bool TapAlarmingMachine(Engine::World& world, Game::SuppliesManagementManager& supplies) {
        auto& taps = world.GetSystem<Engine::WorldTapDetector>();
        for (std::int32_t i = 0; i < Game::SuppliesManagementManager::TruckCount; ++i) {
            if (!Alarming(supplies, i)) continue;
            for (Game::FoodProductionMachineButton* button : world.FindObjectsOfType<Game::FoodProductionMachineButton>()) {
                Game::FoodProductionMachine* machine = button->foodProductionMachine.Get();
                if (machine == nullptr || static_cast<std::int32_t>(machine->foodMachineType) != i ||
                    !Shown(button->redButton))
                    continue;
                try {
                    if (taps.TapObject(machine->gameObject())) return true;
                } catch (const std::exception&) {
                    // Nothing a player could tap either.
                }
            }
        }
        return false;
    }

    enum class Step { Watch, Buy, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
};

// Once a minute, with no campaign running and cash for twice the cheapest
// cash price: the marketing panel from its HUD button, that campaign's tab,
// its cash button, and the panel closed again.
class MarketingAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        Game::MarketingUIManager* panel = Game::MarketingUIManager::Instance();
        const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
        const Game::EconomyManager* wallet = Game::EconomyManager::Instance();
        if (panel == nullptr || save == nullptr || wallet == nullptr) return false;
        const Game::Marketing& marketing = save->allSaveDatas.marketing;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        switch (step_) {
        case Step::Watch: {
            next_ = now + RestaurantAutoplay::MarketingSeconds;
            tab_ = CheapestCampaign(marketing);
            if (marketing.adCampaignActive || tab_ < 0 ||
                wallet->CashCount() < 2.0 * marketing.adCampaigns[static_cast<std::size_t>(tab_)].cashCost)
                return false;
            const Game::GlobalVariablesContainer* registry = Game::GlobalVariablesContainer::Instance();
            const auto hud = static_cast<std::size_t>(Game::GlobalVariablesContainer::HudButtonIndex("Marketing"));
            if (registry == nullptr || hud >= registry->hudButtons.size() || !registry->hudButtons[hud]) return false;
            if (!PressOnScreen(world, registry->hudButtons[hud]->GetComponent<Engine::Button>())) return false;
            step_ = Step::Tab;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        case Step::Tab:
            step_ = Step::Buy;
            if (static_cast<std::size_t>(tab_) < panel->tabLooks.size())
                return PressOnScreen(world, panel->tabLooks[static_cast<std::size_t>(tab_)].button.Get());
            return false;
        case Step::Buy:
            step_ = Step::Close;
            return PressOnScreen(world, panel->cashButton.Get());
        case Step::Close:
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::MarketingSeconds;
            return PressOnScreen(world, panel->closeButton.Get());
        }
        return false;
    }

private:
    static int CheapestCampaign(const Game::Marketing& marketing) {
        int cheapest = -1;
        for (std::size_t i = 0; i < marketing.adCampaigns.size(); ++i)
            if (cheapest < 0 || marketing.adCampaigns[i].cashCost < marketing.adCampaigns[static_cast<std::size_t>(cheapest)].cashCost)
                cheapest = static_cast<int>(i);
        return cheapest;
    }

    enum class Step { Watch, Tab, Buy, Close };
    Step step_ = Step::Watch;
    int tab_ = -1;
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
    autoplay.Add("tutorial flags", TutorialFlagsAction{});
    autoplay.Add("welcome back", WelcomeBackAction{});
    autoplay.Add("packaging", PackagingAction{});
    autoplay.Add("supplies", SuppliesAction{});
    autoplay.Add("produce", ProduceAction{});
    autoplay.Add("marketing", MarketingAction{});
}

}  // namespace App
