/*
 * Finds the first component on its own object that implements the mark interface and forwards the
 * question to it. SetMarks does not ask; it applies the flag it is given.
 */
#include "game/core/marks/ExclamationOrUpgradeMarkHandler.h"

#include "game/core/IExclamationOrUpgradeMark.h"

namespace Game {

void ExclamationOrUpgradeMarkHandler::Start() { FindContract(); }

void ExclamationOrUpgradeMarkHandler::FindContract() {
    // Set even when nothing is found, so CheckToShowMark does not rescan a row without a contract.
    looked_ = true;
    contract_ = nullptr;
    exclamationOrUpgradeMark = {};
    const Engine::GameObject& object = gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Engine::Component& component = object.GetComponentAt(i);
        if (auto* contract = dynamic_cast<IExclamationOrUpgradeMark*>(&component)) {
            contract_ = contract;
            exclamationOrUpgradeMark = component;
            return;
        }
    }
}

bool ExclamationOrUpgradeMarkHandler::CheckToShowMark() {
    // A row shown in the frame its panel opened is asked before its Start.
    if (!looked_) FindContract();
    // The weak reference is tested first, because the raw pointer would dangle once its component
    // is destroyed.
    return exclamationOrUpgradeMark && contract_ != nullptr && contract_->CheckIfNeedToShowMark();
}

void ExclamationOrUpgradeMarkHandler::SetMarks(bool shown) const {
    for (const auto& mark : marks)
        if (Engine::GameObject* object = mark.Get()) object->SetActive(shown);
}

}  // namespace Game
