/*
 * Runs the timer and the payout shared by the free cash and gem tiles. The derived tile names the
 * currency and the claim-time field in the save; availability is worked out from that stored time
 * whenever it is asked for, so no countdown is kept in memory. Update turns the result into the
 * button label and passes it to ShowAvailability. Claiming is left to the derived tile, which
 * checks Available, calls Pay and restarts the wait with StampClaimTime.
 */
#include "game/upgrades/shop/FreeCurrencyTile.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/time/Clock.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/effects/UIParticleEffectsManager.h"

namespace Game {

// Kept because OnEnable overwrites rewardCount; without the copy, the scene's amount would be lost
// after the first opening in chapters 1 to 3.
void FreeCurrencyTile::Awake() { sceneRewardCount_ = rewardCount; }

void FreeCurrencyTile::OnEnable() {
    if (saveDatasManager == nullptr) saveDatasManager = SaveDatasManager::Instance();
    if (PaysGems()) {
        rewardCount = GemsReward;
    } else {
        // Fixed here: a chapter change shows at the next opening. Outside the
        // first three chapters the scene's amount, not the last chapter's.
        const std::int32_t chapter =
            saveDatasManager != nullptr ? saveDatasManager->allSaveDatas.currentPrestigeLevel : 0;
        // Chapter 2 pays 250 * 2 = 500. Without a save the chapter counts as 0, which also selects
        // the scene's amount.
        rewardCount = chapter >= 1 && chapter <= 3 ? CashPerChapter * chapter : sceneRewardCount_;
    }
    if (Engine::Text* text = countText.Get()) text->SetText(ValuesCalculator::GetFormattedEconomyValue(rewardCount, true));
}

void FreeCurrencyTile::Update() {
    const bool available = Available();
    if (Engine::Text* text = buttonText.Get()) {
        if (available) {
            text->SetText("FREE");
        } else {
            // With a wait of 86400 seconds and 82800 passed, 3600 remain and the label reads
            // "01:00:00". Without a save the difference is 0, so the full wait is shown.
            const float remaining = waitTime - static_cast<float>(TimeDifference());
            text->SetText(FormatTime(remaining));
        }
    }
    ShowAvailability(available);
}

FreeIAPPacksDatas* FreeCurrencyTile::Data() const {
    // A tile of a shop not opened yet has not fetched the save: its timer runs all the same.
    SaveDatasManager* save = saveDatasManager != nullptr ? saveDatasManager : SaveDatasManager::Instance();
    return save != nullptr ? &save->allSaveDatas.freeIAPPacksDatas : nullptr;
}

double FreeCurrencyTile::TimeDifference() const {
    FreeIAPPacksDatas* data = Data();
    if (data == nullptr) return 0.0;
    const std::string& stored = ClaimTime(*data);
    Engine::DateTime claimed;
    // Infinity passes the comparison in Available for any finite wait, so a first-time player can
    // claim at once.
    if (stored.empty() || !Engine::TextFormat::TryParseDateTime(stored, claimed)) {
        // Update comes here every frame, so the warning is given once per tile object; the flag is
        // mutable because this method is const.
        if (!unreadableLogged_) {
            unreadableLogged_ = true;
            Engine::Log::Warning("Claim time \"" + stored + "\" does not read; the tile can be claimed", name());
        }
        return std::numeric_limits<double>::infinity();
    }
    // Between instants: a change of the device's offset does not move the tile.
    return (world().clock().Now() - claimed).TotalSeconds();
}

bool FreeCurrencyTile::Available() const {
    // Needed on its own: without a save TimeDifference gives 0, which would make a tile with a
    // wait of 0 claimable with nowhere to store the claim.
    if (Data() == nullptr) return false;
    return waitTime <= static_cast<float>(TimeDifference());
}

// Negative time counts as 0 and fractions are cut. 3725.9 gives "01:02:05", 65 gives "01:05", and
// 9 gives "9" without padding.
std::string FreeCurrencyTile::FormatTime(float seconds) {
    const std::int64_t total = seconds > 0.0f ? static_cast<std::int64_t>(seconds) : 0;
    const std::int64_t h = total / 3600;
    const std::int64_t m = total % 3600 / 60;
    const std::int64_t s = total % 60;
    auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (h >= 1) return two(h) + ":" + two(m) + ":" + two(s);
    if (m >= 1) return two(m) + ":" + two(s);
    return std::to_string(s);
}

void FreeCurrencyTile::StampClaimTime() {
    // Written in the round-trip form so that TryParseDateTime in TimeDifference can read it back.
    if (FreeIAPPacksDatas* data = Data()) ClaimTime(*data) = Engine::TextFormat::FormatRoundTrip(world().clock().Now());
}

// Neither checks availability nor restarts the wait; the caller must do both. Each manager is
// optional, so missing effects or sound do not stop the reward.
void FreeCurrencyTile::Pay() {
    const Engine::Vector3 at = transform().position();
    if (UIParticleEffectsManager* effects = UIParticleEffectsManager::Instance()) {
        if (PaysGems()) {
            effects->PlayGemsEffect(at);
            effects->ShowRewardCountText(0, GemsReward, 0, at);
        } else {
            effects->PlayCashEffect(at);
            effects->ShowRewardCountText(rewardCount, 0, 0, at);
        }
    }
    if (EconomyManager* wallet = EconomyManager::Instance()) {
        if (PaysGems())
            wallet->IncreaseGems(GemsReward);
        else
            wallet->IncreaseCash(rewardCount);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::cashSound);
}

}  // namespace Game
