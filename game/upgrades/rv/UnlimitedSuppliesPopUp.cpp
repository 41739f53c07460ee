/*
 * Adapts one popup to whichever supply is offered. ModifyPopupForSupply stores the index and sets
 * the event name, picture and texts; Grant and the indexed FadeOut then work from that stored
 * index, so it must be called before the popup is shown.
 */
#include "game/upgrades/rv/UnlimitedSuppliesPopUp.h"

#include <array>
#include <cctype>

#include "engine/core/GameObject.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"

namespace Game {
namespace {

// Ordered by supply index: 0 gives BURGER and 9 gives MILKSHAKE.
constexpr std::array<const char*, 10> kUnlimitedSupplyNames = {
    "BURGER", "FRIES", "NUGGET", "DONUT", "PIZZA", "BURRITO", "TACOS", "SODA", "COFFEE", "MILKSHAKE"};

// Keeps the first letter and lowers the rest, so "BURGER" becomes "Burger".
std::string UnlimitedSupplyMachineWord(const char* upper) {
    std::string word(upper);
    for (std::size_t i = 1; i < word.size(); ++i)
        word[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
    return word;
}

}  // namespace

void UnlimitedSuppliesPopUp::ModifyPopupForSupply(std::int32_t index) {
    currentSupplyIndex = index;
    std::string machine = GlobalVariablesContainer::GetMachineName(index);
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char& c : machine) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    offerName_ = "unlimitedsupplies_" + machine;
    if (const GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance())
        if (Engine::Image* image = supplyImage.Get()) image->SetSprite(registry->GetUnlimitedSupplyMachineSprite(index));
    // An index outside 0 to 9 stops here: the stored index, event name and picture have been
    // handled, but both texts stay as they were.
    if (index < 0 || index >= static_cast<std::int32_t>(kUnlimitedSupplyNames.size())) return;
    const char* upper = kUnlimitedSupplyNames[static_cast<std::size_t>(index)];
    if (Engine::Text* text = titleText.Get()) text->SetText(std::string("UNLIMITED ") + upper + " SUPPLIES");
    if (Engine::Text* text = descriptionText.Get())
        text->SetText("Get Unlimited Supply For <br><color #48BC00>" + UnlimitedSupplyMachineWord(upper) +
                      " Machine For 5 Min.</color>");
}

void UnlimitedSuppliesPopUp::FadeOut(std::int32_t index) {
    // A request for another supply, or for a popup already hidden, is ignored.
    if (index == currentSupplyIndex && gameObject().activeSelf()) FadeOut();
}

void UnlimitedSuppliesPopUp::Grant() {
    if (SuppliesManagementManager* supplies = SuppliesManagementManager::Instance())
        supplies->ActivateUnlimtedSupplies(currentSupplyIndex);
}

}  // namespace Game
