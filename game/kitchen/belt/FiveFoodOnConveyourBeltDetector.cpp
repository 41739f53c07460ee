#include "game/kitchen/belt/FiveFoodOnConveyourBeltDetector.h"

namespace Game {

void FiveFoodOnConveyourBeltDetector::Awake() {
    if (fiveFoodOnConveyourBeltDetector == nullptr) fiveFoodOnConveyourBeltDetector = this;
}

void FiveFoodOnConveyourBeltDetector::OnDestroy() {
    if (fiveFoodOnConveyourBeltDetector == this) fiveFoodOnConveyourBeltDetector = nullptr;
}

}  // namespace Game
