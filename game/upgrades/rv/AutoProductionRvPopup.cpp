/*
 * Offers and starts temporary automatic production for one machine. ModifyPopupForTappedManager
 * selects the machine and writes the texts; the grant then comes from a video, the free button or
 * the base popup's Grant, and each ends in StartAutoProduction. Three indices are kept apart: the
 * machine on display, the one the video was asked for and the one last granted, which the camera
 * focuses on.
 */
#include "game/upgrades/rv/AutoProductionRvPopup.h"

#include <array>
#include <cctype>

#include "engine/core/GameObject.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/managers/ManagerCharacter.h"

namespace Game {
namespace {

struct AutoProductionTexts {
    const char* title;
    const char* food;
};

// Indexed by machine index, so the order must match the machines' numbering.
constexpr std::array<AutoProductionTexts, 10> kAutoProductionTexts = {{
    {"BURGERS AUTO PRODUCTION", "Burgers"},
    {"FRIES AUTO PRODUCTION", "Fries"},
    {"CHICKEN NUGGETS AUTO PRODUCTION", "ChickenNuggets"},
    {"DONUTS AUTO PRODUCTION", "Donuts"},
    {"PIZZAS AUTO PRODUCTION", "Pizzas"},
    {"BURRITOS AUTO PRODUCTION", "Burritos"},
    {"TACOS AUTO PRODUCTION", "Tacos"},
    {"SODAS AUTO PRODUCTION", "Sodas"},
    {"COFFEE AUTO PRODUCTION", "Coffees"},
    {"MILKSHAKES AUTO PRODUCTION", "Milkshakes"},
}};

// The tutorial's one-minute run.
constexpr float kAutoProductionTutorialSeconds = 60.0f;

}  // namespace

void AutoProductionRvPopup::Start() {
    RvPopup::Start();
    if (Engine::Button* button = freeButton.Get()) button->onClick.AddListener(this, &AutoProductionRvPopup::FreeButtonClicked);
}

// The index is stored first and in a static, so all instances share it, and the free button and
// Grant read it later.
void AutoProductionRvPopup::ModifyPopupForTappedManager(std::int32_t index) {
    currRvpopUpIndex = index;
    NameOfferFor(index);
    if (const GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance())
        if (Engine::Image* image = machineImage.Get()) image->SetSprite(registry->GetAutoProductionMahcineSprite(index));
    std::string title;
    std::string food;
    std::string duration = "5 MIN";
    // The tutorial is recognised by the run time being set to exactly 60 seconds; its popup then
    // shows the second entry's texts and "1 MIN", whatever the index.
    if (ManagerCharacter::AUTO_PRODUCTION_MAX_TIME == kAutoProductionTutorialSeconds) {
        title = kAutoProductionTexts[1].title;
        food = kAutoProductionTexts[1].food;
        duration = "1 MIN";
    } else if (index >= 0 && index < static_cast<std::int32_t>(kAutoProductionTexts.size())) {
        title = kAutoProductionTexts[static_cast<std::size_t>(index)].title;
        food = kAutoProductionTexts[static_cast<std::size_t>(index)].food;
    } else {
        // An index outside the table leaves the old title and description, though the index, offer
        // name and sprite have already been set.
        return;
    }
    if (Engine::Text* text = titleText.Get()) text->SetText(title);
    if (Engine::Text* text = descriptionText.Get())
        text->SetText("Machine produces " + food + " automatically for <color #48BC00>" + duration + "</color>");
}

void AutoProductionRvPopup::NameOfferFor(std::int32_t index) {
    std::string machine = GlobalVariablesContainer::GetMachineName(index);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : machine) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    offerName_ = "hire_tempmanager_" + machine;
}

// Records the machine and renames the offer before listeners hear of the start, so FocusOnManager
// and OfferName refer to the machine granted even if another is on display.
void AutoProductionRvPopup::StartAutoProduction(std::int32_t index) {
    grantedMachine_ = index;
    NameOfferFor(index);
    if (FoodProductionManager* machines = FoodProductionManager::Instance()) machines->ActivateAutoProduction(index, true);
    OnAutoProductionStart.Invoke(index);
}

void AutoProductionRvPopup::FocusOnManager() const {
    if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance()) camera->FocusOnProductionMachineManager(grantedMachine_);
}

void AutoProductionRvPopup::Grant() { StartAutoProduction(currRvpopUpIndex); }

// The popup leaves as the video starts; the grant waits for the answer.
void AutoProductionRvPopup::OnVideoAsked() {
    // Saved now because a tap during the video can change currRvpopUpIndex: ask for machine 2, tap
    // 5, and the answer still boosts 2.
    videoMachine_ = currRvpopUpIndex;
    FadeOut();
}

// Another manager may have been tapped meanwhile: the machine asked for gets the boost.
void AutoProductionRvPopup::OnVideoAnswered(bool watched) {
    if (!watched) {
        RvPopup::OnVideoAnswered(false);
        return;
    }
    // Must come before SendEvent, since it points offerName_ back at the video's machine, and
    // before AfterGrant, which focuses on grantedMachine_.
    StartAutoProduction(videoMachine_);
    SendEvent("rv:");
    FadeOut();
    AfterGrant();
}

void AutoProductionRvPopup::AfterGrant() { FocusOnManager(); }

void AutoProductionRvPopup::FreeButtonClicked() {
    StartAutoProduction(currRvpopUpIndex);
    FadeOut();
    FocusOnManager();
    // The hook is moved out and the static cleared before the call, so it runs once and may itself
    // set a new hook. The explicit nullptr matters because a moved-from std::function isn't
    // guaranteed to be empty.
    if (std::function<void()> hook = std::move(AfterAutoProductionStartFTUE)) {
        AfterAutoProductionStartFTUE = nullptr;
        hook();
    }
}

}  // namespace Game
