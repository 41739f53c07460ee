/*
 * Runs one raw-supply stack: the saved count, the label and alarm above it, and the pile of pooled
 * objects that pictures it. The saved count is the authority, and containSupplyList follows it up
 * to 40 objects, with the newest at the back. IncreaseSupplyCount changes the count at once and
 * refreshes the display, while routines add the objects over later frames, so the pile can lag
 * behind the label. Workers take from the back of the list, and objects return to the pool they
 * came from. Unlimited mode changes the label and hides the alarm, but the count underneath keeps
 * moving.
 */
#include "game/kitchen/supplies/FoodSupplyStack.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/CompositeFormat.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/core/save/StoredCount.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/KitchenTapRule.h"
#include "game/kitchen/supplies/OutOfSupplyPopUpUI.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/upgrades/rv/RvManager.h"

#include <algorithm>
#include <cmath>

namespace Game {
namespace {

void ShowStackPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowStackText(const Engine::Ref<Engine::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

bool SuppliesTutorialDone(Engine::World& world) {
    return world.prefs().GetInt(TutorialKeys::SuppliesFTUEFinished, 0) == 1;
}

// The stack index doubles as the FoodType value, so the two numberings must agree. Null while
// there is no FoodProductionManager.
FoodProductionMachine* MachineOfStack(std::int32_t index) {
    FoodProductionManager* machines = FoodProductionManager::Instance();
    return machines ? machines->Machine(static_cast<FoodType>(index)) : nullptr;
}

}  // namespace

// --- the count ------------------------------------------------------------------

FoodSupplies* FoodSupplyStack::Record() const {
    // Looked up on each call, as the result points into the save's own list. An index outside that
    // list gives null instead of a bad access.
    SaveDatasManager* save = SaveDatasManager::Instance();
    if (!save || foodStackIndex < 0) return nullptr;
    auto& all = save->allSaveDatas.allFoodSupplies;
    return static_cast<std::size_t>(foodStackIndex) < all.size() ? &all[static_cast<std::size_t>(foodStackIndex)]
                                                                   : nullptr;
}

std::int32_t FoodSupplyStack::Count() const {
    const FoodSupplies* record = Record();
    // A missing record reads as an empty stack, so the alarm shows outside unlimited mode.
    if (!record) return 0;
    return std::max(record->currentStockLeftCount, 0);
}

void FoodSupplyStack::IncreaseSupplyCount(std::int32_t newCount) {
    FoodSupplies* record = Record();
    if (!record) {
        if (!warnedNoRecord_) Engine::Log::Error("Supply stack " + std::to_string(foodStackIndex) + ": no save record", name());
        warnedNoRecord_ = true;
    } else {
        if (record->currentStockLeftCount < 0) {
            // Read as 0 from here on; the stored value changes with this count.
            if (!warnedNegative_)
                Engine::Log::Warning("Supply stack " + std::to_string(foodStackIndex) + ": stored stock " +
                                         std::to_string(record->currentStockLeftCount) + " read as 0",
                                     name());
            warnedNegative_ = true;
            // A real change starts from 0 instead of the negative value: with -2 stored, a
            // delivery of 5 is applied to 0. A change of 0 does not touch the stored value.
            if (newCount != 0) record->currentStockLeftCount = 0;
        }
        StoredCount::Increase(record->currentStockLeftCount, newCount);
    }
    // Called for its event; the result is not needed. It runs ahead of the redraw, so a listener
    // that asks Alarming still gets the state of the previous refresh.
    CheckForSupplyLeft();
    UpdateSupplyLeftCount();
}

bool FoodSupplyStack::CheckForSupplyLeft() {
    // Only the count is tested, so an unlimited stack standing at 0 also raises OnStackEmpty.
    if (Count() <= 0) {
        OnStackEmpty.Invoke(foodStackIndex);
        return false;
    }
    OnGetSupply.Invoke(foodStackIndex);
    return true;
}

// --- start-up and the label ---------------------------------------------------

void FoodSupplyStack::Start() {
    if (supplyButton) uiGlowController = supplyButton->GetComponent<UiGlowController>();
    UpdateSupplyLeftIcon();
    if (SuppliesTutorialDone(world())) {
        MakeSupplyWorldCanvasInteractable();
        EnableUnlimitedRvCanvas(true);
        // Adds nothing, but raises the stock event and normalises the display for a stack whose
        // count is kept.
        IncreaseSupplyCount(0);
    } else if (Count() <= 0) {
        IncreaseSupplyCount(FreeStartCount);
    }
    // Covers a stack with stock before the tutorial is done, which neither branch above refreshes.
    UpdateSupplyLeftCount();
    // Started after the free units are granted, so a new stack with 3 of them also gets 3 visible
    // items.
    StartRoutine(IntitalSpawnRawFoodSupply(Count()));
    if (unlimitedRvButton) {
        Engine::Ref<FoodSupplyStack> self(*this);
        unlimitedRvButton->onClick.AddPersistent([self] {
            if (self) self->OpenRvPopUpUi();
        });
    }
}

void FoodSupplyStack::UpdateSupplyLeftIcon() {
    if (!supplyLeftIcon) return;
    if (GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance())
        supplyLeftIcon->SetSprite(globals->GetFoodIconWithFoodType(static_cast<FoodType>(foodStackIndex)));
}

// Pads single digits only: "7" becomes "07" and "12" stays. DrinkSupply uses it for its label as
// well.
std::string FoodSupplyStack::AddZeroPrefix(const std::string& text) { return text.size() == 1 ? "0" + text : text; }

std::string FoodSupplyStack::CountdownText(float remaining) {
    // Both parts are rounded down, so 125 gives 2 and 5, shown as "02:05", and 90 gives "01:30"
    // because 1.5 minutes counts as 1.
    return Engine::TextFormat::FormatComposite("{0:00}:{1:00}", std::floor(remaining / 60.0f),
                                               std::floor(std::fmod(remaining, 60.0f)));
}

void FoodSupplyStack::UpdateSupplyLeftCount() {
    ShowStackPart(supplyCountCanvas, true);
    const std::int32_t count = Count();
    if (supplyLeftCountText) supplyLeftCountText->SetText(AddZeroPrefix(std::to_string(count)));
    // Fetched again here so that a refresh that comes before Start also finds the glow.
    if (supplyButton) uiGlowController = supplyButton->GetComponent<UiGlowController>();
    // The unlimited case falls through to the calm-down steps at the end, so a pulse, glow or
    // bubble left from an empty stack is cleared whatever the count.
    if (unlimitedSupply) {
        ShowStackPart(exclamationMark, false);
        ShowStackText(supplyLeftCountText, false);
        ShowStackText(infiniteSuppliesText, true);
    } else {
        ShowStackText(infiniteSuppliesText, false);
        ShowStackText(supplyLeftCountText, true);
        if (count <= 0) {
            ShowStackPart(exclamationMark, true);
            if (uiGlowController) uiGlowController->StartGlow();
            // The old pulse must end first: each refresh of an empty stack comes through here, and
            // endless tweens would otherwise add up on the same button.
            StopPulse();
            if (supplyButton)
                Engine::Tweens::DOScale(supplyButton->transform(), PulseScale, PulseSeconds)
                    .SetLoops(-1, Engine::LoopType::Yoyo);
            ShowAlarmMarks(true);
            // Leaves before the steps below, which would switch off the glow and pulse just
            // started.
            return;
        }
        ShowStackPart(exclamationMark, false);
    }
    StopPulse();
    if (uiGlowController) uiGlowController->StopGlow();
    ShowAlarmMarks(false);
}

void FoodSupplyStack::StopPulse() {
    if (!supplyButton) return;
    Engine::Tweens::Kill(supplyButton->transform());
    // The killed tween leaves the button at some size between 1 and 1.1, so the scale is put back
    // by hand.
    supplyButton->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

// The HUD mark is one for all stacks: the last refresh decides. The bubble
// over the machine is this stack's own.
void FoodSupplyStack::ShowAlarmMarks(bool alarm) {
    alarming_ = alarm;
    if (SuppliesManagementManager* manager = SuppliesManagementManager::Instance())
        ShowStackPart(manager->exclaimationMarkOnHudButton, alarm);
    FoodProductionMachine* machine = MachineOfStack(foodStackIndex);
    Engine::GameObject* bubble = machine ? machine->outOfSupplyUI.Get() : nullptr;
    // Without a machine or bubble only the HUD mark has been changed.
    if (!bubble) return;
    bubble->SetActive(alarm);
    if (alarm)
        if (OutOfSupplyPopUpUI* popup = bubble->GetComponent<OutOfSupplyPopUpUI>()) popup->UpdateIcon();
}

// --- the visible pile ---------------------------------------------------------

Engine::Transform* FoodSupplyStack::Slot(std::int32_t index) const {
    if (stackTransformsList.empty()) return nullptr;
    const auto slots = static_cast<std::int32_t>(stackTransformsList.size());
    // Indexes past the ends use the nearest anchor: with 12 anchors, item 39 goes to anchor 11.
    // Piles larger than the anchor list therefore overlap on the last one instead of reading out
    // of bounds.
    return stackTransformsList[static_cast<std::size_t>(std::clamp(index, 0, slots - 1))].Get();
}

Engine::GameObject* FoodSupplyStack::TakeItem() {
    GenericObjectPooling* pools = GenericObjectPooling::instance;
    return pools ? pools->GetObject(poolType) : nullptr;
}

// An item goes back under the current poolType, so that value must not change while items are out.
void FoodSupplyStack::ReturnItem(Engine::GameObject& item) {
    if (GenericObjectPooling* pools = GenericObjectPooling::instance) pools->ReleseObject(poolType, item);
}

Engine::Routine FoodSupplyStack::IntitalSpawnRawFoodSupply(std::int32_t count) {
    // Limits the pile to 40 items, so a saved count of 55 is shown in full on the label only.
    const std::int32_t n = std::clamp(count, 0, MAX_VISUAL_CAPACITY);
    for (std::int32_t i = 0; i < n; ++i) {
        Engine::GameObject* item = TakeItem();
        Engine::Transform* slot = Slot(i);
        if (item && slot) {
            item->transform().SetParent(slot, false);
            item->transform().SetLocalPosition({});
            item->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            item->SetActive(true);
            containSupplyList.emplace_back(*item);
        }
        // One item per frame spreads the work of a large pile: 40 items take 40 frames.
        co_await Engine::NextFrame();
    }
}

void FoodSupplyStack::GotSupply(std::int32_t supplyCount) {
    isStackFilling = true;
    // The whole delivery is booked now, and the items follow at 0.1 s each. After a delivery of 10
    // the label is right at once, while the pile takes about a second.
    IncreaseSupplyCount(supplyCount);
    StartRoutine(SupplyStackOneByOne(supplyCount));
    if (!unlimitedSupply) EnableUnlimitedRvCanvas(true);
    if (unlimitedRvButton) unlimitedRvButton->gameObject().SetActive(!unlimitedSupply);
    if (FoodProductionMachine* machine = MachineOfStack(foodStackIndex))
        FoodProductionMachine::UpdateMissionProgress(machine->purchaseSuppliesMissions, supplyCount);
}

Engine::Routine FoodSupplyStack::SupplyStackOneByOne(std::int32_t count) {
    // The lower bound of 1 keeps the modulo below from dividing by zero when the stack has no
    // anchors.
    const auto slots = std::max<std::int32_t>(1, std::min<std::int32_t>(
                                                     MAX_VISUAL_CAPACITY, static_cast<std::int32_t>(stackTransformsList.size())));
    std::int32_t t = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        Engine::GameObject* item = TakeItem();
        Engine::Transform* slot = Slot(t);
        if (item && slot) {
            item->transform().SetParent(slot, false);
            // Comes after parenting, so the item starts at the truck in world space while its jump
            // to local zero ends on the anchor.
            if (rawSupplyInsidetruck) item->transform().SetPosition(rawSupplyInsidetruck->position());
            item->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            item->SetActive(true);
            Engine::Tween jump = Engine::Tweens::DOLocalJump(item->transform(), {}, DeliveryJumpPower, 1, DeliveryJumpSeconds);
            // The list size, not the saved count, decides whether the item stays. Items that stay
            // are recorded at launch, so a worker may take one before it lands.
            if (static_cast<std::int32_t>(containSupplyList.size()) < MAX_VISUAL_CAPACITY) {
                containSupplyList.emplace_back(*item);
            } else {
                // A full pile: the item only shows its landing.
                Engine::Ref<FoodSupplyStack> self(*this);
                Engine::Ref<Engine::GameObject> landed(*item);
                // Runs when the jump ends 0.2 s later, by which time the stack or the item may be
                // gone; both are tested.
                jump.OnComplete([self, landed] {
                    if (self && landed) self->ReturnItem(*landed);
                });
            }
        }
        co_await Engine::Seconds(DeliveryStepSeconds);
        // Landing spots cycle from the first anchor for each delivery: with 12 anchors, the
        // thirteenth item goes to anchor 0 again.
        t = (t + 1) % slots;
    }
    isStackFilling = false;
    // Raised once per delivery, after the last item's wait and ahead of the 5 s pause, so
    // listeners are not held up by the offer below.
    OnStackFilled.Invoke();
    co_await Engine::Seconds(OfferBackSeconds);
    // Tested after the pause because unlimited mode may have started in the meantime.
    if (!unlimitedSupply) EnableUnlimitedRvCanvas(true);
}

Engine::Vector3 FoodSupplyStack::GrabSupplyByWorkers() {
    // Read before the item is removed, so the returned position is that of the item taken and not
    // of the one beneath it.
    const auto n = static_cast<std::int32_t>(containSupplyList.size());
    IncreaseSupplyCount(-1);
    // A visible item goes only once the count falls below 40. From 45 the count drops to 44 and
    // the pile stays whole; from 40 it drops to 39 and the last item is returned.
    if (Count() < MAX_VISUAL_CAPACITY && !containSupplyList.empty()) {
        Engine::Ref<Engine::GameObject> item = std::move(containSupplyList.back());
        containSupplyList.pop_back();
        if (item) ReturnItem(*item);
    }
    // Slot 0 for an empty pile; never past the last anchor.
    Engine::Transform* slot = Slot(std::clamp(n - 1, 0, MAX_VISUAL_CAPACITY - 1));
    // With no usable anchor the worker gets the stack's own position.
    return slot ? slot->position() : transform().position();
}

void FoodSupplyStack::FillAutomaticSupply() {
    // Goes through the full delivery path, so the single unit gets its own jump, counts for the
    // purchase missions and raises OnStackFilled.
    if (unlimitedSupply) GotSupply(1);
}

// --- unlimited mode -------------------------------------------------------------

void FoodSupplyStack::ActivateUnlimtedSupply() {
    // Set before the calls below, so their refreshes draw the infinity label and no alarm.
    unlimitedSupply = true;
    if (unlimitedRvButton) unlimitedRvButton->gameObject().SetActive(false);
    ShowStackPart(timerParent, true);
    MakeSupplyWorldCanvasInteractable();
    if (SuppliesManagementManager* manager = SuppliesManagementManager::Instance())
        manager->SnapSupplyTruckPositionNearSupplyPos(foodStackIndex);
    // A repeated activation starts again at 300 s. The old countdown has to stop, or it would
    // clear the flag at its own earlier end.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(ActivateUnlimitedSupplyForCentrainTime());
    SpawnSupplyIfStackEmpty();
    // The top-up refreshes the display only when it adds stock, so a well-filled stack needs this
    // call to switch its label.
    UpdateSupplyLeftCount();
}

void FoodSupplyStack::SpawnSupplyIfStackEmpty() {
    // Exactly 5 still gets the top-up and becomes 10; 6 does not. Leaving here also skips the
    // OnStackFilled call at the end.
    if (Count() > TopUpBelow) return;
    IncreaseSupplyCount(TopUpCount);
    // Only up to what the count shows: repeated top-ups never overrun the anchors.
    const std::int32_t m = std::min(Count(), MAX_VISUAL_CAPACITY);
    // Starts at the current pile size, so only the gap is filled: with 5 items and a count of 10,
    // anchors 5 to 9 are used. These items appear in place, without a jump.
    for (auto i = static_cast<std::int32_t>(containSupplyList.size()); i < m; ++i) {
        Engine::GameObject* item = TakeItem();
        Engine::Transform* slot = Slot(i);
        if (!item || !slot) break;
        item->transform().SetParent(slot, false);
        item->transform().SetLocalPosition({});
        item->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        item->SetActive(true);
        containSupplyList.emplace_back(*item);
    }
    InvokeRealtime(TopUpFilledDelay, [this] { OnStackFilled.Invoke(); });
}

Engine::Routine FoodSupplyStack::ActivateUnlimitedSupplyForCentrainTime() {
    float remaining = UNLIMITED_SUPPLY_MAX_TIME;
    while (true) {
        // Drawn before the exit test so the bar ends at exactly 0; the text stops at the value for
        // 1 second.
        if (progressBar) progressBar->SetFillAmount(remaining / UNLIMITED_SUPPLY_MAX_TIME);
        if (remaining <= 0.0f) break;
        if (timerText)
            timerText->SetText(CountdownText(remaining));
        co_await Engine::Seconds(1.0f);
        remaining -= 1.0f;
    }
    Engine::Log::Info("Timer complete!", name());
    unlimitedSupply = false;
    ShowStackPart(timerParent, false);
    co_await Engine::Seconds(OfferBackSeconds);
    // If the mode is on again after the pause, the offer must not come back.
    if (unlimitedSupply) co_return;
    EnableUnlimitedRvCanvas(true);
    if (unlimitedRvButton) unlimitedRvButton->gameObject().SetActive(true);
}

// --- buttons and taps ---------------------------------------------------------

void FoodSupplyStack::MakeSupplyWorldCanvasInteractable() {
    if (supplyButton) supplyButton->SetInteractable(true);
}

void FoodSupplyStack::EnableUnlimitedRvCanvas(bool state) { ShowStackPart(unlimitedRvCanvas, state); }

void FoodSupplyStack::OnTap() {
    // A tap on the pile is ignored when it hits the interface, ends a drag or falls within the
    // tutorial.
    if (KitchenTapRule::OverInterface() || KitchenTapRule::EndedADrag() || FTUEManager::InFTUE()) return;
    OpenSupplyPanel();
}

void FoodSupplyStack::OpenSupplyPanel() {
    // Tapping the pile opens the panel only when the stack is empty and the supplies tutorial is
    // done. CheckForOpenSupplyPanel has neither condition and opens it at any count.
    if (Count() > 0 || !SuppliesTutorialDone(world())) return;
    if (SuppliesManagementManager* manager = SuppliesManagementManager::Instance())
        manager->OpenSupplyManagementUI(foodStackIndex);
    KitchenTapRule::LightPulse(world());
}

void FoodSupplyStack::CheckForOpenSupplyPanel() {
    if (KitchenTapRule::EndedADrag()) return;
    if (SuppliesManagementManager* manager = SuppliesManagementManager::Instance())
        manager->OpenSupplyManagementUI(foodStackIndex);
}

void FoodSupplyStack::OpenRvPopUpUi() {
    // The drag test keeps a scroll that ends on the button from opening the popup.
    if (FTUEManager::InFTUE() || KitchenTapRule::EndedADrag()) return;
    if (RvManager* rv = RvManager::Instance()) rv->OpenUnlimitedSupplyRvPopup(foodStackIndex);
}

}  // namespace Game
