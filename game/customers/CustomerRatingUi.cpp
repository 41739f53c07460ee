/*
 * Fills one review row with rich text and as many enabled stars as the rating.
 */
#include "game/customers/CustomerRatingUi.h"

namespace Game {

std::string CustomerRatingUi::RowText(const CustomerRating& rating) {
    return rating.customerName + "\n<size=60%><color=#2C354E>" + rating.review + "</color>";
}

void CustomerRatingUi::SetData(const CustomerRating& rating) {
    if (customerNameAndReviewText) customerNameAndReviewText->SetText(RowText(rating));
    // A rating of 3 enables stars 0 to 2; zero or less enables none.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetInteractable(static_cast<std::int64_t>(i) < rating.rating);
}

}  // namespace Game
