#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/customers/CustomerRating.h"

#include <string>
#include <vector>

namespace Game {

// One review row of the ratings panel: the name over the review, and five
// star buttons used as lamps.
class CustomerRatingUi : public Engine::Component {
public:
    Engine::Ref<Engine::Text> customerNameAndReviewText;
    std::vector<Engine::Ref<Engine::Button>> stars;

    // The first `rating` stars lit (interactable), the others not.
    void SetData(const CustomerRating& rating);

    static std::string RowText(const CustomerRating& rating);
};

}  // namespace Game
