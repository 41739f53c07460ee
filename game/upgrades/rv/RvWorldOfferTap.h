#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/ITapHandler.h"

namespace Game {

// A world offer sign (the kiosks' or the packing area's double speed):
// a tap opens its popup.
class RvWorldOfferTap final : public Engine::Component, public Engine::ITapHandler {
public:
    enum class Offer : std::uint8_t { KioskSpeed, PackingSpeed };
    Offer offer = Offer::KioskSpeed;

    void OnTap() override;
};

}  // namespace Game
