/*
 * Fills three rows of slots with pictures and scrolls the first row in steps. Start picks a random
 * first picture for each row, FillRow lays the rest out in order, and the Scroll routine then
 * alternates ShiftFirstRow with a wait until iterations steps are done.
 */
#include "game/core/kit/SlotMachineManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/RoutineWaits.h"

namespace Game {

void SlotMachineManager::Start() {
    const auto count = static_cast<int>(foodSprites.size());
    for (const auto* row : {&firstRowSlots, &secondRowSlots, &thirdRowSlots})
        FillRow(*row, count > 0 ? world().random().Range(0, count) : 0);
    StartRoutine(Scroll());
}

void SlotMachineManager::FillRow(const std::vector<Engine::Ref<Slot>>& row, std::int32_t start) const {
    if (foodSprites.empty()) return;
    const auto count = static_cast<std::int64_t>(foodSprites.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (!row[i]) continue;
        // Widened to 64 bits so the sum cannot overflow. With 5 pictures and a start of 3, slots 0
        // to 4 show pictures 3, 4, 0, 1, 2.
        const std::int64_t picture = (static_cast<std::int64_t>(start) + static_cast<std::int64_t>(i)) % count;
        row[i]->SetFoodImage(foodSprites[static_cast<std::size_t>(picture)]);
    }
}

void SlotMachineManager::ShiftFirstRow() {
    for (const auto& slot : firstRowSlots) {
        Engine::RectTransform* rect = slot ? slot->rectTransform.Get() : nullptr;
        if (rect == nullptr) continue;
        Engine::Vector2 at = rect->anchoredPosition();
        at.y -= shift;
        // The limit itself already wraps: with a shift of 50, a slot at -250 reaches -300 and
        // reappears at 300.
        if (at.y <= WrapBelow) at.y = WrapTo;
        rect->SetAnchoredPosition(at);
    }
}

Engine::Routine SlotMachineManager::Scroll() {
    // Written as a negated test so that NaN is caught too.
    if (!(speedOfShift > 0.0f)) {
        // No step interval exists: the reel stands still.
        Engine::Log::Warning("Slot machine speed is not positive; the reel does not scroll", name());
        Engine::Log::Info("End");
        co_return;
    }
    // The speed is in steps a second: 4 gives a wait of 0.25 s.
    const float interval = 1.0f / speedOfShift;
    for (std::int32_t step = 0; step < iterations; ++step) {
        ShiftFirstRow();
        co_await Engine::Seconds(interval);
    }
    Engine::Log::Info("End");
}

}  // namespace Game
