/*
 * Builds the mission panel from the saved mission rows, one card per row, and keeps its header,
 * chapter screens and pending claims in step with them. UpdateUIs drives the cycle: it puts the
 * shown cards away, pays the claims they still held, then has BuildCards fill idle or new cards
 * from a snapshot of the rows. Requests that arrive while this runs only set a flag, which makes
 * the loop start over. Cards move between instantiatedUIs while shown and idleCards_ while waiting
 * for reuse. Opening a chapter goes through PrestigeExpandButtonClicked, which changes the saved
 * level, restarts the mission chain, pays the bonus and saves.
 */
#include "game/missions/MissionsUIManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/missions/MissionCompletedUIElementsContainer.h"
#include "game/missions/MissionHUD.h"
#include "game/missions/MissionNextUIElementsContainer.h"
#include "game/missions/MissionUncompleteUIElementsContainer.h"
#include "game/missions/MissionsManager.h"

#include <algorithm>

namespace Game {

void MissionsUIManager::Awake() {
    // The first instance to wake keeps the slot; OnDestroy clears it only for its owner, so
    // destroying a second panel leaves the first one reachable.
    if (Instance_ == nullptr) Instance_ = this;
}

void MissionsUIManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
}

void MissionsUIManager::OnDestroy() {
    if (Instance_ == this) Instance_ = nullptr;
}

SaveDatasManager* MissionsUIManager::Save() {
    // Looked up again on each call while the reference is empty, so the panel still finds a save
    // manager that did not exist yet at Start.
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    return saveDatasManager.Get();
}

bool MissionsUIManager::IsOpen() const {
    return canvasGroupDoFader && canvasGroupDoFader->gameObject().activeInHierarchy();
}

void MissionsUIManager::OpenOrCloseMissionPanel(bool open) {
    if (CanvasGroupDoFader* fader = canvasGroupDoFader.Get()) {
        // Activated before either fade, and IsOpen reads this same active state, so the panel
        // counts as open from here on.
        fader->gameObject().SetActive(true);
        if (open) {
            fader->FadeInGroup();
        } else {
            fader->FadeOutGroup();
            DestroyExistingUIs();
        }
    }
    // Runs on closing too, so claims held by the cards just put away are paid now instead of
    // waiting for the next opening.
    UpdateUIs();
    if (MissionHUD* strip = missionHUD.Get()) strip->MissionPanelOpenedHideHand();
}

void MissionsUIManager::FadeOutMissionPanel() {
    if (CanvasGroupDoFader* fader = canvasGroupDoFader.Get(); fader != nullptr && fader->gameObject().activeSelf())
        fader->FadeOutGroup();
}

void MissionsUIManager::DestroyExistingUIs() {
    for (const Engine::Ref<Engine::GameObject>& card : instantiatedUIs) {
        Engine::GameObject* object = card.Get();
        if (object == nullptr) continue;
        // A claim's shrink stops as a destroyed card's would; its held claim is paid by the rebuild.
        if (auto* rect = object->GetComponent<Engine::RectTransform>()) Engine::Tweens::Kill(*rect);
        object->SetActive(false);
        idleCards_.push_back(card);
    }
    instantiatedUIs.clear();
}

// Tells which template a card came from by the container component it carries. A card with none of
// the three yields null, which matches no source in TakeCard, so it is not reused.
const Engine::GameObject* MissionsUIManager::TemplateOf(const Engine::GameObject& card) const {
    if (card.GetComponent<MissionCompletedUIElementsContainer>() != nullptr) return missionCompletedUITemplate.Get();
    if (card.GetComponent<MissionUncompleteUIElementsContainer>() != nullptr) return missionUnCompletedUITemplate.Get();
    if (card.GetComponent<MissionNextUIElementsContainer>() != nullptr) return nextMissionInTemplate.Get();
    return nullptr;
}

Engine::GameObject& MissionsUIManager::TakeCard(const Engine::GameObject& source, Engine::Transform& content) {
    for (auto idle = idleCards_.begin(); idle != idleCards_.end(); ++idle) {
        Engine::GameObject* card = idle->Get();
        if (card == nullptr || TemplateOf(*card) != &source) continue;
        // The card pointer was read before this erase, which invalidates the iterator; the loop is
        // left by the return below without touching it again.
        idleCards_.erase(idle);
        // Back to its template's size (a claim shrinks it) and to the end, as a new copy would be.
        auto* rect = card->GetComponent<Engine::RectTransform>();
        const auto* original = source.GetComponent<Engine::RectTransform>();
        if (rect != nullptr && original != nullptr) rect->SetSizeDelta(original->sizeDelta());
        card->transform().SetAsLastSibling();
        return *card;
    }
    return world().Instantiate(source, &content);
}

void MissionsUIManager::UpdateUIs() {
    // A claim or a reveal during the rebuild asks for another; it runs after this one.
    if (rebuilding_) {
        rebuildAgain_ = true;
        return;
    }
    rebuilding_ = true;
    int passes = 0;
    // Runs at most 16 passes, so rows that change on each pass end in a warning rather than an
    // endless loop.
    do {
        rebuildAgain_ = false;
        DestroyExistingUIs();
        // The destroyed cards' held claims are paid now, before their rows show again.
        while (!heldClaims_.empty()) {
            // A copy, because RunHeldClaim erases the list entry and still compares the given time
            // afterwards; a reference into the list would dangle. Each call removes one entry, so
            // the loop drains the list.
            const HeldClaim claim = heldClaims_.front();
            RunHeldClaim(claim.missionID, claim.givenTime);
        }
        // When paying a claim has already asked for another pass, cards built now would be put
        // away at once.
        if (!rebuildAgain_) BuildCards();
    } while (rebuildAgain_ && ++passes < 16);
    if (rebuildAgain_) Engine::Log::Warning("Mission panel: the rows kept changing during the rebuild", name());
    rebuilding_ = false;
    rebuildAgain_ = false;
}

void MissionsUIManager::BuildCards() {
    SaveDatasManager* save = Save();
    Engine::Transform* content = scrollContents.Get();
    if (save == nullptr || content == nullptr) return;
    // A snapshot: filling a card may reveal a row and change the list. Kept
    // between rebuilds, so the rows' texts reuse their storage.
    rowsSnapshot_ = save->allSaveDatas.missionsProgresses;
    for (const MissionProgress& row : rowsSnapshot_) {
        // Being hidden wins over being completed: a row that is not revealed gets the countdown
        // card whatever its completed flag says.
        const Engine::GameObject* source = !row.missionRevealed    ? nextMissionInTemplate.Get()
                                           : row.missionsCompleted ? missionCompletedUITemplate.Get()
                                                                   : missionUnCompletedUITemplate.Get();
        if (source == nullptr) continue;
        Engine::GameObject& card = TakeCard(*source, *content);
        // Listed before it is filled, so a build that stops early still leaves the card where
        // DestroyExistingUIs will find it.
        instantiatedUIs.emplace_back(card);
        card.SetActive(true);
        if (auto* completed = card.GetComponent<MissionCompletedUIElementsContainer>()) {
            if (showRewardAd) completed->showRewardAd = showRewardAd;
            completed->UpdateUIElements(row);
        } else if (auto* open = card.GetComponent<MissionUncompleteUIElementsContainer>()) {
            open->UpdateUIElements(row);
        } else if (auto* next = card.GetComponent<MissionNextUIElementsContainer>()) {
            next->UpdateUIElements(row);
        }
        // The snapshot may no longer match the save, so the rest is left to the next pass, which
        // starts from a fresh copy.
        if (rebuildAgain_) return;
    }
    UpdateLevelUI();
}

std::string MissionsUIManager::ChapterText(std::int32_t chapter) {
    // Names the chapter after the given one: 1 gives "CHAPTER 2". Widening before the addition
    // keeps the largest 32-bit value from overflowing.
    return "Complete all Missions to unlock<br><color=#FFF800>CHAPTER " + std::to_string(static_cast<std::int64_t>(chapter) + 1);
}

void MissionsUIManager::UpdateLevelUI() {
    SaveDatasManager* save = Save();
    if (save == nullptr) return;
    const AllSaveDatas& state = save->allSaveDatas;
    // A chapter below 1 reads 1.
    const std::int32_t chapter = std::max<std::int32_t>(1, state.currentPrestigeLevel);
    const auto completed = static_cast<std::int64_t>(state.completedMissionsIndices.size());
    constexpr std::int32_t total = MissionsManager::MissionsPerChapter;
    if (completeMissionText) completeMissionText->SetText(ChapterText(chapter));
    if (missionCountText) missionCountText->SetText(std::to_string(completed) + "/" + std::to_string(total));
    // With 50 completed missions the share is 50 / 200 = 0.25; the casts avoid an integer division
    // that would give 0.
    const float share = static_cast<float>(completed) / static_cast<float>(total);
    if (fillBarInTrophy) fillBarInTrophy->SetFillAmount(share);
    if (fillBarInProgressBar) fillBarInProgressBar->SetFillAmount(share);
    if (trophyIcon && !allTrophyIcons.empty()) {
        // Chapter 1 takes icon 0, and chapters past the list keep the last icon: chapter 5 with
        // three icons gives min(4, 2) = 2. The empty check above keeps size() - 1 from wrapping
        // around.
        const auto index = std::min<std::size_t>(static_cast<std::size_t>(chapter - 1), allTrophyIcons.size() - 1);
        trophyIcon->SetSprite(allTrophyIcons[index]);
    }
}

void MissionsUIManager::HoldClaim(std::int32_t missionID, const std::string& givenTime) {
    // Holding the same claim twice adds nothing. The given time is part of the key, so the same
    // mission id given at another time is a separate claim.
    if (!ClaimHeld(missionID, givenTime)) heldClaims_.push_back({missionID, givenTime});
}

bool MissionsUIManager::ClaimHeld(std::int32_t missionID, const std::string& givenTime) const {
    return std::any_of(heldClaims_.begin(), heldClaims_.end(), [&](const HeldClaim& claim) {
        return claim.missionID == missionID && claim.givenTime == givenTime;
    });
}

void MissionsUIManager::RunHeldClaim(std::int32_t missionID, const std::string& givenTime) {
    const auto held = std::find_if(heldClaims_.begin(), heldClaims_.end(), [&](const HeldClaim& claim) {
        return claim.missionID == missionID && claim.givenTime == givenTime;
    });
    if (held == heldClaims_.end()) return;
    // Removed before paying, so a nested or later call for this claim finds nothing and cannot pay
    // it twice.
    heldClaims_.erase(held);
    MissionsManager* chain = MissionsManager::Instance();
    MissionProgress* row = chain != nullptr ? chain->FindRow(missionID) : nullptr;
    // If the row is gone, or its id now belongs to a mission given at another time, the claim is
    // dropped unpaid. A non-null row also implies a non-null chain for the call below.
    if (row == nullptr || row->missionGivenDateTime != givenTime) return;
    chain->ClaimReward1x(*row);
}

void MissionsUIManager::ShowChapterScreen(CanvasGroupDoFader* screen, Engine::Button* button) {
    if (screen == nullptr) return;
    screen->gameObject().SetActive(true);
    // Starts from transparent, so an alpha left by an earlier showing does not carry into the
    // fade-in.
    if (auto* group = screen->GetComponent<Engine::CanvasGroup>()) group->SetAlpha(0.0f);
    screen->FadeInGroup();
    // Undoes the disabling done by PrestigeExpandButtonClicked.
    if (button != nullptr) button->SetInteractable(true);
}

void MissionsUIManager::ShowPrestigeTwoScreen() { ShowChapterScreen(prestigeTwoScreen.Get(), prestigeTwoButton.Get()); }

void MissionsUIManager::ShowPrestigeThreeScreen() { ShowChapterScreen(prestigeThreeScreen.Get(), prestigeThreeButton.Get()); }

void MissionsUIManager::PrestigeExpandButtonClicked(std::int32_t prestigeLevel) {
    SaveDatasManager* save = Save();
    MissionsManager* chain = MissionsManager::Instance();
    if (save == nullptr) return;
    AllSaveDatas& state = save->allSaveDatas;
    // A saved level of 0 counts as chapter 1, so only level 2 is accepted then, and only with at
    // least 200 completed missions.
    const std::int32_t chapter = std::max<std::int32_t>(1, state.currentPrestigeLevel);
    // Only the next chapter, once the current one is done: a second tap finds it taken.
    if (prestigeLevel != chapter + 1 ||
        state.completedMissionsIndices.size() < static_cast<std::size_t>(MissionsManager::MissionsPerChapter)) {
        Engine::Log::Warning("Mission panel: chapter " + std::to_string(prestigeLevel) + " is not the next one to open", name());
        return;
    }
    // Any accepted level other than two uses chapter three's button and screen, but only two and
    // three carry a bonus below.
    const bool two = prestigeLevel == ChapterTwo;
    Engine::Button* button = two ? prestigeTwoButton.Get() : prestigeThreeButton.Get();
    if (button != nullptr) button->SetInteractable(false);
    // The screen that is shown fades out.
    if (CanvasGroupDoFader* screen = two ? prestigeTwoScreen.Get() : prestigeThreeScreen.Get()) screen->FadeOutGroup();
    UIParticleEffectsManager* effects = UIParticleEffectsManager::Instance();
    if (effects != nullptr) effects->PlayFullScreenConfettiEffect();
    // This write is what makes a repeated tap fail the check above: after opening 2, the only
    // level accepted is 3. It also comes before the mission routine restarts, so that routine
    // starts with the new level in the save.
    state.currentPrestigeLevel = prestigeLevel;
    if (chain != nullptr) {
        chain->missionsInitialized = false;
        chain->StartInitializeMissions();
    }
    const std::int32_t cash = two ? 2000 : prestigeLevel == ChapterThree ? 5000 : 0;
    // One amount serves both gems and chef's hats: chapter two pays 2000 cash and 20 of each,
    // chapter three 5000 and 50.
    const std::int32_t currency = two ? 20 : prestigeLevel == ChapterThree ? 50 : 0;
    if (EconomyManager* wallet = EconomyManager::Instance()) {
        wallet->IncreaseCash(cash);
        wallet->IncreaseGems(currency);
        wallet->IncreaseChefsHat(currency);
    }
    PlayUIParticleEffect(cash, currency, currency);
    // Saved last, after the level change and the wallet calls.
    save->SaveData();
}

void MissionsUIManager::PlayUIParticleEffect(std::int32_t cash, std::int32_t gems, std::int32_t chefsHats) {
    UIParticleEffectsManager* effects = UIParticleEffectsManager::Instance();
    if (effects == nullptr) return;
    // Without an assigned effect position the effects start at the panel's own transform. The
    // amounts only feed the count text; nothing is paid here.
    const Engine::Vector3 at = rewardEffectPos ? rewardEffectPos->position() : transform().position();
    effects->PlayCashEffect(at);
    effects->PlayGemsEffect(at);
    effects->PlayChefsHatEffect(at);
    effects->ShowRewardCountText(cash, gems, chefsHats, at);
}

}  // namespace Game
