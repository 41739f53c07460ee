#include "game/missions/MissionInfoFocus.h"

namespace Game {

void MissionInfoFocus::Awake() {
    if (missionInfoFocus == nullptr) missionInfoFocus = this;
}

void MissionInfoFocus::OnDestroy() {
    if (missionInfoFocus == this) missionInfoFocus = nullptr;
}

void MissionInfoFocus::StopTweeningImage() { ++stopTweeningCalls; }

}  // namespace Game
