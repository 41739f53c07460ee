/*
 * Counts down the wait of a hidden mission and reveals its row when the time runs out or gems are
 * paid. Fill works out the elapsed time from the saved given time, Update adds frame time to it,
 * and both finish in CheckTime. The chain's periodic check reveals rows too, so missionRevealed
 * decides which side starts the mission.
 */
#include "game/missions/MissionNextUIElementsContainer.h"

#include "engine/core/World.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/Clock.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/missions/IMissions.h"
#include "game/missions/MissionsManager.h"

namespace Game {

float MissionNextUIElementsContainer::RevealTime() {
    const MissionsManager* chain = Chain();
    return static_cast<float>(chain != nullptr ? chain->missionReavelTime : 0);
}

// Fractions are dropped first: 3725.9 becomes 3725, giving 1 hour, 125 / 60 = 2 minutes and 5
// seconds. With a negative input neither hours nor minutes is above 0, so the last branch prints
// the remainder, which keeps its sign.
std::string MissionNextUIElementsContainer::FormatRemaining(float seconds) {
    const auto s = static_cast<long long>(seconds);
    const long long h = s / 3600;
    const long long m = (s % 3600) / 60;
    const long long r = s % 60;
    if (h > 0) return Engine::TextFormat::FormatComposite("{0:D2}:{1:D2}:{2:D2}", h, m, r);
    if (m > 0) return Engine::TextFormat::FormatComposite("{0:D2}:{1:D2}", m, r);
    return std::to_string(r);
}

void MissionNextUIElementsContainer::Fill(MissionProgress* row) {
    if (row == nullptr) return;
    Engine::DateTime given;
    // When the date can't be read, the row keeps the elapsed time it had.
    if (Engine::TextFormat::TryParseRoundTrip(row->missionGivenDateTime, given)) {
        const Engine::DateTime now = world().clock().Now();
        row->elapsedTime = static_cast<float>(static_cast<double>(now.ToUniversalTicks() - given.ToUniversalTicks()) /
                                              static_cast<double>(Engine::TimeSpan::TicksPerSecond));
    }
    if (gemsCostText) gemsCostText->SetText(std::to_string(gemsCost));
    if (timerText) timerText->SetText(FormatRemaining(RevealTime() - row->elapsedTime));
    if (skipButton) skipButton->SetInteractable(Gems() >= gemsCost);
    CheckTime(*row);
}

void MissionNextUIElementsContainer::Update() {
    MissionProgress* row = Row();
    if (row == nullptr || row->missionRevealed) return;
    row->elapsedTime += world().time().deltaTime();
    if (timerText) timerText->SetText(FormatRemaining(RevealTime() - row->elapsedTime));
    CheckTime(*row);
}

void MissionNextUIElementsContainer::CheckTime(MissionProgress& row) {
    if (row.elapsedTime >= RevealTime()) Reveal(row);
}

void MissionNextUIElementsContainer::Reveal(MissionProgress& row) {
    // The chain's own check may have revealed it first: one start per row.
    if (row.missionRevealed) return;
    // Set before any callback, so a refresh that comes back here during OnMissionStart or UpdateUI
    // stops at the check above.
    row.missionRevealed = true;
    const std::int32_t id = row.missionDatas.missionID;
    MissionsManager* chain = Chain();
    if (chain == nullptr) return;
    if (IMissions* kind = chain->GetMissionWithID(id)) kind->OnMissionStart();
    chain->UpdateUI();
}

void MissionNextUIElementsContainer::SkipButtonClicked() {
    EconomyManager* wallet = Wallet();
    MissionProgress* row = Row();
    // Checked again at the click, since the wait may have ended or the gems been spent after Fill
    // set the button.
    if (wallet != nullptr && row != nullptr && !row->missionRevealed && wallet->GemsCount() >= gemsCost) {
        wallet->ReduceGems(gemsCost);
        // Paying may notify listeners that change the rows, so the row is fetched again instead of
        // using the earlier pointer.
        if (MissionProgress* live = Row()) Reveal(*live);
        if (MissionsManager* chain = Chain()) chain->CheckToShowExclamationMark();
        GameAnalyticsController::NewDesignEvent(world(), "gems:mission_skip_wait");
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
}

}  // namespace Game
