/*
 * Adds two optional displays to the HUD, each from its own section and independent of the other: a
 * frame-rate label, and a reel of food pictures in three rows of slots. The reel's pictures are
 * made here and handed, with its movement values, to the manager that runs it.
 */
#include "game/scene/DevToolsSceneBuilder.h"

#include "game/core/devtools/FPSText.h"
#include "game/core/kit/SlotMachineManager.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"

#include <string>
#include <vector>

namespace Game {
namespace {

// fpsLabel starts as false, so the label has to be asked for.
struct DevToolsData {
    bool fpsLabel = false;
    SceneWidget fpsText;
    ENGINE_FIELDS(DevToolsData, fpsLabel, fpsText)
};

struct SlotMachineData {
    SceneWidget panel;
    SceneWidget slot;
    // Anchored heights of a row's slots; the rows sit side by side.
    std::vector<float> slotHeights;
    std::vector<float> rowPositions;
    std::vector<std::string> foodSprites;
    float shift = 0.0f;
    float speedOfShift = 1.0f;
    std::int32_t iterations = 0;
    ENGINE_FIELDS(SlotMachineData, panel, slot, slotHeights, rowPositions, foodSprites, shift, speedOfShift, iterations)
};

// Makes one row for each of the manager's three slot lists, all with the same heights. With
// rowPositions -100, 0, 100 and slotHeights 50, -50, Slot1_0 lands at (0, 50). A row with no
// position of its own goes to 0.
void BuildSlotMachine(Engine::Transform& hud, const SlotMachineData& data) {
    Engine::RectTransform& panel = SceneWidgets::Rect(hud, data.panel);
    auto& reel = panel.gameObject().AddComponent<SlotMachineManager>();
    reel.foodSprites = data.foodSprites;
    reel.shift = data.shift;
    reel.speedOfShift = data.speedOfShift;
    reel.iterations = data.iterations;
    std::vector<Engine::Ref<Slot>>* rows[] = {&reel.firstRowSlots, &reel.secondRowSlots, &reel.thirdRowSlots};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t i = 0; i < data.slotHeights.size(); ++i) {
            SceneWidget widget = data.slot;
            widget.name = "Slot" + std::to_string(row) + "_" + std::to_string(i);
            widget.position = {row < data.rowPositions.size() ? data.rowPositions[row] : 0.0f, data.slotHeights[i]};
            Engine::Image& image = SceneWidgets::Picture(panel.transform(), widget);
            auto& slot = image.gameObject().AddComponent<Slot>();
            slot.foodImage = image;
            slot.rectTransform = image.GetComponent<Engine::RectTransform>();
            rows[row]->emplace_back(slot);
        }
    }
}

}  // namespace

void DevToolsSceneBuilder::Build(Engine::GameObject& hud, const SceneDataFile& file) {
    DevToolsData tools;
    if (file.ReadSection("devTools", tools) && tools.fpsLabel) {
        Engine::Text& label = SceneWidgets::Label(hud.transform(), tools.fpsText);
        label.gameObject().AddComponent<FPSText>().fpsText = label;
    }
    SlotMachineData reel;
    // The file is asked for the section before it is read, so a scene without a reel passes
    // quietly over this step.
    if (file.HasSection("slotMachine") && file.ReadSection("slotMachine", reel)) BuildSlotMachine(hud.transform(), reel);
}

}  // namespace Game
