#include "game/scene/UpgradePanelsSceneBuilder.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/UiHit.h"
#include "game/core/kit/SlideInAndOutUIPanel.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/scene/SceneWidgets.h"
#include "game/upgrades/FoodProductionMachineUpgradeUIElementsContainer.h"

namespace Game {

namespace {

// The widget layout every row shares.
struct UpgradeRowLayout {
    SceneWidget row;
    SceneWidget title;
    SceneWidget level;
    SceneWidget from;
    SceneWidget to;
    SceneWidget bar;
    SceneWidget buyButton;
    SceneWidget cost;
    float spacing = 0.0f;
    ENGINE_FIELDS(UpgradeRowLayout, row, title, level, from, to, bar, buyButton, cost, spacing)
};

struct UpgradesSection {
    UpgradeRowLayout rowLayout;
    SceneWidget closeButton;
    // The machine panel's rows per tab, by member name.
    std::vector<std::string> machineRows;
    ENGINE_FIELDS(UpgradesSection, rowLayout, closeButton, machineRows)
};

UpgradeUIElementWithProgressBar& BuildUpgradeRowWidget(Engine::Transform& parent, const UpgradeRowLayout& layout,
                                                       const std::string& member, int index) {
    SceneWidget rowWidget = layout.row;
    rowWidget.name = member;
    rowWidget.position.y -= layout.spacing * static_cast<float>(index);
    Engine::CanvasGroup& panel = SceneWidgets::Panel(parent, rowWidget);
    Engine::GameObject& object = panel.gameObject();
    auto& widget = object.AddComponent<UpgradeUIElementWithProgressBar>();
    SceneWidget title = layout.title;
    title.text = member;
    widget.descriptionText = SceneWidgets::Label(panel.transform(), title);
    widget.levelText = SceneWidgets::Label(panel.transform(), layout.level);
    widget.fromText = SceneWidgets::Label(panel.transform(), layout.from);
    widget.toText = SceneWidgets::Label(panel.transform(), layout.to);
    widget.progressFillBar = SceneWidgets::Picture(panel.transform(), layout.bar);
    Engine::Button& buy = SceneWidgets::Button(panel.transform(), layout.buyButton);
    widget.buyButton = buy;
    widget.costText = SceneWidgets::Label(buy.transform(), layout.cost);
    return widget;
}

// A row's buy path: the widget's repeats (a tap is the hold's first one).
void BindUpgradeRow(UpgradeUIElementWithProgressBar& widget, LevelledUpgradeRow& row) {
    row.upgradeUIElementWithProgressBar = widget;
    Engine::Ref<LevelledUpgradeRow> rowRef(row);
    widget.OnBuyButtonClick.AddPersistent([rowRef] {
        if (rowRef) rowRef->UpgradeOrBuyButtonClicked();
    });
}

std::optional<FoodProductionMachineUpgradeUIElementsContainer::UpgradeType> MachineMember(const std::string& name) {
    using Type = FoodProductionMachineUpgradeUIElementsContainer::UpgradeType;
    if (name == "ProductionSpeed") return Type::ProductionSpeed;
    if (name == "EaringsForProduction") return Type::EaringsForProduction;
    if (name == "MachineReliabilty") return Type::MachineReliabilty;
    return std::nullopt;
}

void BuildMachineRows(Engine::World& world, const UpgradesSection& data) {
    // Built hidden, so looked up among the inactive too.
    SlideInAndOutUIPanel* slide = nullptr;
    for (SlideInAndOutUIPanel* candidate : world.FindObjectsOfType<SlideInAndOutUIPanel>(true))
        if (candidate->gameObject().name() == "MachineUpgradePanel") slide = candidate;
    Engine::GameObject* panelObject = slide ? &slide->gameObject() : nullptr;
    auto* tabs = panelObject ? panelObject->GetComponent<UITabSwitcher>() : nullptr;
    if (slide == nullptr || tabs == nullptr) {
        Engine::Log::Warning("Upgrades: no machine upgrade panel; its rows left out");
        return;
    }
    for (std::size_t t = 0; t < tabs->tabs.size(); ++t) {
        Engine::GameObject& contents = world.CreateGameObject("Rows" + std::to_string(t), &panelObject->transform());
        contents.SetLayer(Engine::kUiLayer);
        contents.AddComponent<Engine::RectTransform>();
        tabs->tabs[t].tabContents = contents;
        // The switcher shows a tab's page only for a tab with a name part.
        if (!tabs->tabs[t].tabName) {
            Engine::Transform* tabObject = tabs->tabs[t].selectedBG ? tabs->tabs[t].selectedBG->transform().parent() : nullptr;
            tabs->tabs[t].tabName = world.CreateGameObject("Name", tabObject ? tabObject : &panelObject->transform());
        }
        for (std::size_t i = 0; i < data.machineRows.size(); ++i) {
            const auto member = MachineMember(data.machineRows[i]);
            if (!member) {
                Engine::Log::Warning("Upgrades: unknown machine row " + data.machineRows[i]);
                continue;
            }
            auto& widget = BuildUpgradeRowWidget(contents.transform(), data.rowLayout, data.machineRows[i],
                                                 static_cast<int>(i));
            auto& row = widget.gameObject().AddComponent<FoodProductionMachineUpgradeUIElementsContainer>();
            row.upgradeType = *member;
            row.foodTypeOfThisUI = static_cast<FoodType>(t);
            BindUpgradeRow(widget, row);
        }
        contents.SetActive(false);
    }
    Engine::Ref<SlideInAndOutUIPanel> slideRef(*slide);
    Engine::Button& close = SceneWidgets::Button(panelObject->transform(), data.closeButton);
    // Built closed: where it rests now is where a close slides it back.
    const float closedHeight = slide->panelToSlide ? slide->panelToSlide->anchoredPosition().y : 0.0f;
    close.onClick.AddPersistent([slideRef, closedHeight] {
        if (slideRef) slideRef->SlideOutPanel(closedHeight);
    });
    Engine::Ref<UITabSwitcher> tabsRef(*tabs);
    if (Engine::Button* open = SceneWidgets::HudButton(world, "ProductionUpgrades")) {
        open->onClick.AddPersistent([slideRef, tabsRef] {
            if (!slideRef || !tabsRef) return;
            slideRef->gameObject().SetActive(true);
            slideRef->SlideInPanel(0.0f);
            std::int32_t first = 0;
            if (FoodProductionManager* machines = FoodProductionManager::Instance()) {
                const auto unlocked = machines->GetAviableFoodMachineIndexes();
                if (!unlocked.empty()) first = unlocked.front();
            }
            tabsRef->SwitchTab(first);
        });
    }
}

}  // namespace

void UpgradePanelsSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    UpgradesSection data;
    if (!file.ReadSection("upgrades", data)) {
        Engine::Log::Warning("Scene data has no upgrades section; the upgrade rows left out");
        return;
    }
    BuildMachineRows(scene.world(), data);
}

}  // namespace Game
