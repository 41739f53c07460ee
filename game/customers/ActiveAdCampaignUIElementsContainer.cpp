/*
 * Runs the countdown of the active ad campaign and shows it as a fill bar and a text. Enabling
 * takes the elapsed time from the manager's clock, then each late update adds the frame time,
 * redraws and checks for the end. The elapsed time lives in the save's marketing record, not in
 * this element.
 */
#include "game/customers/ActiveAdCampaignUIElementsContainer.h"

#include "engine/core/World.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Convert.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/MarketingManager.h"
#include "game/customers/MarketingUIManager.h"

#include <algorithm>
#include <cmath>

namespace Game {
namespace {

// Points into the live save data, so writes through it change the save state; null while there is
// no save manager.
Marketing* CampaignTimerSave() {
    SaveDatasManager* save = SaveDatasManager::Instance();
    return save != nullptr ? &save->allSaveDatas.marketing : nullptr;
}

}  // namespace

// Shows only the units needed: 3725 seconds give 01:02:05, 65 give 01:05 and 42 give plain 42.
// Negative time counts as 0.
std::string ActiveAdCampaignUIElementsContainer::FormatTime(float seconds) {
    const float t = std::max(0.0f, seconds);
    const std::int32_t h = Engine::TextFormat::SaturatingToInt32(std::trunc(t / 3600.0f));
    const std::int32_t m = Engine::TextFormat::SaturatingToInt32(std::trunc(std::fmod(t, 3600.0f) / 60.0f));
    const std::int32_t s = Engine::TextFormat::SaturatingToInt32(std::trunc(std::fmod(t, 60.0f)));
    if (h > 0) return Engine::TextFormat::FormatComposite("{0:D2}:{1:D2}:{2:D2}", h, m, s);
    if (m > 0) return Engine::TextFormat::FormatComposite("{0:D2}:{1:D2}", m, s);
    return std::to_string(s);
}

void ActiveAdCampaignUIElementsContainer::OnEnable() {
    // The shown second is never below 0, so -1 makes the next update with a running campaign write
    // the text.
    shownSecond_ = -1;
    Marketing* marketing = CampaignTimerSave();
    MarketingManager* manager = MarketingManager::Instance();
    if (marketing == nullptr || !marketing->adCampaignActive) return;
    // Real time: the time the game spent closed counts.
    if (manager != nullptr) marketing->elapsedTime = manager->ClockElapsedSeconds();
    // The campaign may have run out while the element was disabled or the game closed.
    CheckEnd();
}

void ActiveAdCampaignUIElementsContainer::LateUpdate() {
    Marketing* marketing = CampaignTimerSave();
    MarketingManager* manager = MarketingManager::Instance();
    if (marketing == nullptr || !marketing->adCampaignActive || manager == nullptr) return;
    const AdCampaign* campaign = manager->RunningCampaign();
    // The save says a campaign is active but the manager has none to give, so there is no duration
    // to draw.
    if (campaign == nullptr) {
        CheckEnd();
        return;
    }
    marketing->elapsedTime += world().time().deltaTime();
    // The bar empties as time passes: 30 of 120 seconds gives 0.75. The check on the duration
    // avoids dividing by zero.
    if (fillBar && campaign->time > 0.0f) fillBar->SetFillAmount(1.0f - marketing->elapsedTime / campaign->time);
    // The text changes once a second; no new text on the frames between.
    const float remaining = campaign->time - marketing->elapsedTime;
    const std::int32_t shownSecond = Engine::TextFormat::SaturatingToInt32(std::trunc(std::max(0.0f, remaining)));
    if (timerText && shownSecond != shownSecond_) {
        shownSecond_ = shownSecond;
        timerText->SetText(FormatTime(remaining));
    }
    // Comes after drawing, so the bar and text are updated before the campaign is ended.
    CheckEnd();
}

// Returns false when no campaign is active, a manager is missing or time remains. Both callers
// here ignore the result.
bool ActiveAdCampaignUIElementsContainer::CheckEnd() {
    Marketing* marketing = CampaignTimerSave();
    MarketingManager* manager = MarketingManager::Instance();
    if (marketing == nullptr || !marketing->adCampaignActive || manager == nullptr) return false;
    const AdCampaign* campaign = manager->RunningCampaign();
    // What cannot run on (an index outside the list) the manager ends, logged.
    if (campaign == nullptr) return manager->CheckCampaignEnd();
    // Reaching the exact duration counts as the end, and a campaign with a duration of 0 ends at
    // the first check.
    if (campaign->time > marketing->elapsedTime) return false;
    CampaignFinished();
    return true;
}

void ActiveAdCampaignUIElementsContainer::CampaignFinished() {
    // The manager takes precedence, and the panel is told directly only when there is no manager.
    // CheckEnd calls this only after finding a manager.
    if (MarketingManager* manager = MarketingManager::Instance()) {
        manager->EndCampaign();
    } else if (MarketingUIManager* panel = MarketingUIManager::Instance()) {
        panel->CampaignFinished();
    }
}

}  // namespace Game
