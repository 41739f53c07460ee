#pragma once
#include "engine/core/GameObject.h"
#include "game/upgrades/rv/BusController.h"
#include "game/upgrades/rv/RvSideButton.h"

namespace Game {

// Opens the bus popup; never drawn while the bus drives.
class GetCustomersRV final : public RvSideButton {
public:
    Engine::Ref<Engine::GameObject> getCustomersPopUp;
    Engine::Ref<BusController> bus;

    void Clicked() override;
    bool CanBeOffered() const override;
    std::string_view OfferName() const override { return {}; }

protected:
    void Grant() override {}
};

}  // namespace Game
