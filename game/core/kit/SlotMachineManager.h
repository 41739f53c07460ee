#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/kit/Slot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

// A decorative reel: three rows of food pictures in a random rotation, of
// which the first scrolls down step by step, wrapping around.
class SlotMachineManager : public Engine::Component {
public:
    static constexpr float WrapBelow = -300.0f;
    static constexpr float WrapTo = 300.0f;

    std::vector<Engine::Ref<Slot>> firstRowSlots;
    std::vector<Engine::Ref<Slot>> secondRowSlots;
    std::vector<Engine::Ref<Slot>> thirdRowSlots;
    std::vector<std::string> foodSprites;
    float shift = 0.0f;
    float speedOfShift = 1.0f;
    std::int32_t iterations = 0;

    void Start() override;

    // Slot i of the row shows picture (start + i) mod the number of pictures.
    void FillRow(const std::vector<Engine::Ref<Slot>>& row, std::int32_t start) const;
    // One step of the first row.
    void ShiftFirstRow();

private:
    Engine::Routine Scroll();
};

}  // namespace Game
