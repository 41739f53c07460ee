#pragma once
#include <string_view>

#include "engine/ui/Text.h"
#include "game/upgrades/rv/RvPopup.h"

namespace Game {

// A video-only offer of the next seat or parking slot to a player short of
// its cash price, which it shows.
class RvNextSlotPopup : public RvPopup {
public:
    Engine::Ref<Engine::Text> messageText;

    void OnEnable() override;
    // The cash price brought to 2 decimals, halves to even.
    double ShownPrice() const { return shownPrice_; }

protected:
    // The next one's cash price; what the message names it.
    virtual double NextPrice() const = 0;
    virtual std::string_view ThingName() const = 0;

private:
    double shownPrice_ = 0.0;
};

}  // namespace Game
