/*
 * Turns the managers, research and machine icon parts of the "kitchen" section into scene objects.
 * Build reads the section once and adds nothing to the scene when that fails. It then copies the
 * icons into the globals, gathers the manager characters already in the world into a registry
 * indexed by kind, fits those of kinds 0 to 9 with a collider, a bubble and a timer, and builds
 * two HUD panels. Characters and globals are looked up and not created here, so they must exist
 * before it runs. The click handlers hold Refs and test them first, so a click on an empty Ref
 * does nothing.
 */
#include "game/scene/ManagersSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/kitchen/FoodProductionMachineUpgradeButtonUI.h"
#include "game/kitchen/FoodResearchManager.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/kitchen/managers/ManagersUIPanel.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"
#include "game/upgrades/ManagersUpgradeUIElementsContainer.h"

#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;

// Data for one character of kinds 0 to 9. It is matched to a character by managerType and not by
// its place in the list, so the entries may come in any order.
struct ManagerCharacterData {
    std::int32_t managerType = 0;
    std::vector<float> colliderSize;
    SceneBuild::WorldWidgetData bubble;
    SceneBuild::WorldWidgetData timer;
    // The countdown's bar, under its text: filling the timer's canvas it covered the time.
    SceneWidget bar;
    ENGINE_FIELDS(ManagerCharacterData, managerType, colliderSize, bubble, timer, bar)
};

// One set of widgets shared by the rows of all three sections. BuildManagersPanel copies row and
// title to change them per kind and uses the rest as they stand. A video button or a badge without
// a name is left out, and level is used only together with its badge.
struct ManagersRowData {
    SceneWidget row;
    SceneWidget title;
    SceneWidget button;
    SceneWidget cost;
    // The video button and the level label on its badge (shown from level 1).
    SceneWidget rvButton;
    SceneWidget levelBadge;
    SceneWidget level;
    float spacing = 120.0f;
    ENGINE_FIELDS(ManagersRowData, row, title, button, cost, rvButton, levelBadge, level, spacing)
};

// The entries of tableOfContents and sections are paired by index: button k reports k to the
// panel, and sections[k] becomes its content panel k. Both lists must therefore have SectionCount
// entries in the same order.
struct ManagersPanelData {
    SceneWidget panel;
    SceneWidget closeButton;
    SceneWidget title;
    SceneWidget description;
    std::string selectedIcon;
    std::string deselectedIcon;
    std::vector<SceneWidget> tableOfContents;
    SceneWidget content;
    std::vector<SceneWidget> sections;
    ManagersRowData rows;
    ENGINE_FIELDS(ManagersPanelData, panel, closeButton, title, description, selectedIcon, deselectedIcon,
                  tableOfContents, content, sections, rows)
};

struct ManagersData {
    std::vector<ManagerCharacterData> characters;
    std::int32_t targetFoodCountToActivate = 0;
    ManagersPanelData panel;
    ENGINE_FIELDS(ManagersData, characters, targetFoodCountToActivate, panel)
};

// Describes both kinds of research row. The maxed row reads row, name, fromLevel and fromIcon and
// ignores the other five widgets, so they may stay empty there. The upgrade row uses all nine.
struct ResearchRowData {
    SceneWidget row;
    SceneWidget name;
    SceneWidget fromLevel;
    SceneWidget toLevel;
    SceneWidget fromIcon;
    SceneWidget toIcon;
    SceneWidget cost;
    SceneWidget buyButton;
    SceneWidget rvButton;
    ENGINE_FIELDS(ResearchRowData, row, name, fromLevel, toLevel, fromIcon, toIcon, cost, buyButton, rvButton)
};

struct ResearchData {
    SceneWidget panel;
    SceneWidget closeButton;
    ResearchRowData upgradeRow;
    ResearchRowData maxedRow;
    // One per food type 0 to 6.
    std::vector<SceneWidget> containers;
    ENGINE_FIELDS(ResearchData, panel, closeButton, upgradeRow, maxedRow, containers)
};

// Reads the same "kitchen" section that KitchenScene builds from, but names just the parts needed
// here.
struct KitchenManagersPart {
    ManagersData managers;
    ResearchData research;
    // The outer index is the food type and the inner list holds that type's icons, so
    // machineIcons[3] goes to the donut machine.
    std::vector<std::vector<std::string>> machineIcons;
    ENGINE_FIELDS(KitchenManagersPart, managers, research, machineIcons)
};

// Optional widgets are told apart by their name: an empty one means the scene data gave no such
// widget.
bool GivenWidget(const SceneWidget& widget) { return !widget.name.empty(); }

// Returns a list with one slot per manager kind, where the index is the kind, so lookups need no
// search. A kind without a character keeps an empty Ref and is reported, which means users of the
// list must test a slot before using it.
std::vector<Engine::Ref<ManagerCharacter>> CollectManagerCharacters(Engine::World& world) {
    std::vector<Engine::Ref<ManagerCharacter>> characters(ManagerTypesCount);
    for (ManagerCharacter* character : world.FindObjectsOfType<ManagerCharacter>(true)) {
        const auto kind = static_cast<std::int32_t>(character->managerType);
        // The range test has to come first, because the last test indexes the list with kind. The
        // first character found for a kind keeps the slot; a later one of the same kind is passed
        // over.
        if (kind < 0 || kind >= ManagerTypesCount || characters[static_cast<std::size_t>(kind)]) {
            Engine::Log::Warning("Managers: a second manager of kind " + std::to_string(kind) + " left out");
            continue;
        }
        characters[static_cast<std::size_t>(kind)] = character;
    }
    for (std::int32_t kind = 0; kind < ManagerTypesCount; ++kind)
        if (!characters[static_cast<std::size_t>(kind)])
            Engine::Log::Warning("Managers: no manager of kind " + std::to_string(kind) + " in the scene");
    return characters;
}

// Adds the tap box and the two world canvases to an existing character and stores them in its
// fields. It adds them without looking for earlier ones, so running it twice on one character
// would leave two colliders on it.
void FitCharacter(ManagerCharacter& character, const ManagerCharacterData& data) {
    GameObject& object = character.gameObject();
    const Engine::Vector3 size = SceneBuild::V(data.colliderSize, {0.8f, 1.8f, 0.8f});
    // The centre is raised by half the height so that the box stands on the object's origin
    // instead of reaching below it. With a size of 0.8, 1.8, 0.8 the centre is at y 0.9.
    character.col = object.AddComponent<Engine::BoxCollider>(Engine::Vector3{0.0f, size.y * 0.5f, 0.0f}, size);
    GameObject& bubble = SceneBuild::WorldCanvas(object, "AutoProductionBubble", data.bubble, false);
    SceneWidgets::Label(bubble.transform(), SceneBuild::Sized("Invite", "AUTO", data.bubble));
    character.autoProductionCanvas = bubble;
    GameObject& timer = SceneBuild::WorldCanvas(object, "AutoProductionTimer", data.timer, false);
    character.timerText = SceneWidgets::Label(timer.transform(), SceneBuild::Sized("Time", "", data.timer));
    Engine::Image& bar = SceneWidgets::Picture(timer.transform(), data.bar);
    bar.SetFillMethod(Engine::Image::FillMethod::Horizontal);
    character.progressBar = bar;
    character.timerCanvas = timer;
}

// A panel opened by its HUD button and closed by its own button.
CanvasGroupDoFader& OpenedPanel(Engine::World& world, Engine::GameObject& hud, const SceneWidget& panelData,
                                const SceneWidget& closeData, std::string_view hudButton,
                                Engine::Ref<Engine::Button>& closeButton) {
    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(hud.transform(), panelData);
    // The handlers below outlive this call, so they capture this Ref by value and not the local
    // reference.
    Engine::Ref<CanvasGroupDoFader> panel(fader);
    Engine::Button& close = SceneWidgets::Button(fader.transform(), closeData);
    closeButton = close;
    close.onClick.AddPersistent([panel] {
        if (panel) panel->FadeOutGroup();
    });
    // Without a HUD button of this name the panel is still built and returned, but nothing here
    // opens it.
    if (Engine::Button* open = SceneWidgets::HudButton(world, hudButton)) {
        open->onClick.AddPersistent([panel] {
            if (!panel) return;
            // Other panels are closed before this one is activated and faded in. In the reverse
            // order the call could close the panel that was just opened. Missing globals skip this
            // step but do not stop the panel from opening.
            if (GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance()) globals->CloseAllPanels();
            panel->gameObject().SetActive(true);
            panel->FadeInGroup();
        });
    }
    return fader;
}

// Builds the panel from the outside in: the fading panel, its texts, a button per section, then
// the scrolled content with a section rect for each group of kinds and a row for each kind. The
// counts are checked before anything is created, so bad data leaves no half-built panel, and later
// indexing by section stays in range.
void BuildManagersPanel(Engine::World& world, Engine::GameObject& hud, const ManagersPanelData& data) {
    if (!GivenWidget(data.panel) || data.tableOfContents.size() != ManagersUIPanel::SectionCount ||
        data.sections.size() != ManagersUIPanel::SectionCount) {
        Engine::Log::Error("Scene data, kitchen.managers: no panel with three sections; managers panel left out");
        return;
    }
    Engine::Ref<Engine::Button> closeButton;
    CanvasGroupDoFader& fader = OpenedPanel(world, hud, data.panel, data.closeButton, "Managers", closeButton);
    Engine::Transform& panel = fader.transform();
    auto& ui = fader.gameObject().AddComponent<ManagersUIPanel>();
    ui.closeButton = closeButton;
    ui.selectedIcon = data.selectedIcon;
    ui.deselectedIcon = data.deselectedIcon;
    ui.titleText = SceneWidgets::Label(panel, data.title);
    ui.descriptionText = SceneWidgets::Label(panel, data.description);
    Engine::Ref<ManagersUIPanel> uiRef(ui);
    for (std::int32_t k = 0; k < ManagersUIPanel::SectionCount; ++k) {
        Engine::Button& button = SceneWidgets::Button(panel, data.tableOfContents[static_cast<std::size_t>(k)]);
        // The button's own Image is kept at the section's index, next to the selected and
        // deselected icon names the panel was given above.
        ui.tableOfContentsButtons[static_cast<std::size_t>(k)] = button.gameObject().GetComponent<Engine::Image>();
        button.onClick.AddPersistent([uiRef, k] {
            if (uiRef) uiRef->TableOfContentButtonPressed(k);
        });
    }
    Engine::RectTransform& content = SceneWidgets::Rect(panel, data.content);
    ui.scrollContent = content;
    // Sections 0: production (kinds 0 to 9), 1: dining (10), 2: packaging (11 to 13).
    const std::int32_t firstKind[] = {0, 10, 11};
    // Each pair is a half-open range, so section 2 runs from 11 up to but not including 14. Both
    // arrays have three entries and are indexed up to SectionCount, so a new section needs an
    // entry in each.
    const std::int32_t endKind[] = {10, 11, 14};
    for (std::size_t k = 0; k < ManagersUIPanel::SectionCount; ++k) {
        Engine::RectTransform& section = SceneWidgets::Rect(content.transform(), data.sections[k]);
        ui.managerContentPanels[k] = section;
        for (std::int32_t kind = firstKind[k]; kind < endKind[k]; ++kind) {
            // A copy, because the name and position change per row while the shared data must stay
            // as read for the next one.
            SceneWidget rowWidget = data.rows.row;
            rowWidget.name = "ManagerRow" + std::to_string(kind);
            // Rows count from the start of their own section. With the default spacing of 120,
            // kind 12 in section 2 is row 12 - 11 = 1 and sits 120 below the y in the data, while
            // kind 11 sits exactly on it.
            rowWidget.position.y -= data.rows.spacing * static_cast<float>(kind - firstKind[k]);
            Engine::RectTransform& rowRect = SceneWidgets::Rect(section.transform(), rowWidget);
            // Built inactive so the row's first enable sees it whole.
            rowRect.gameObject().SetActive(false);
            auto& row = rowRect.gameObject().AddComponent<ManagersUpgradeUIElementsContainer>();
            row.managerType = static_cast<ManagerTypes>(kind);
            SceneWidget title = data.rows.title;
            // The title comes from the manager's analytics name, so changing those names also
            // changes what the player reads here.
            title.text = std::string(ManagersManager::AnalyticsName(static_cast<ManagerTypes>(kind)));
            SceneWidgets::Label(rowRect.transform(), title);
            Engine::Button& button = SceneWidgets::Button(rowRect.transform(), data.rows.button);
            row.button = button;
            // The caption is found by the child name "Label". If the button has no such child,
            // buttonTitleText stays unset.
            if (Engine::Transform* label = button.transform().Find("Label"))
                row.buttonTitleText = label->gameObject().GetComponent<Engine::Text>();
            row.costText = SceneWidgets::Label(rowRect.transform(), data.rows.cost);
            Engine::Ref<ManagersUpgradeUIElementsContainer> rowRef(row);
            button.onClick.AddPersistent([rowRef] {
                if (rowRef) rowRef->UpgradeButtonClicked();
            });
            if (GivenWidget(data.rows.rvButton)) {
                Engine::Button& video = SceneWidgets::Button(rowRect.transform(), data.rows.rvButton);
                row.rvButton = video;
                if (Engine::Transform* label = video.transform().Find("Label"))
                    row.rvButtonTitleText = label->gameObject().GetComponent<Engine::Text>();
                video.onClick.AddPersistent([rowRef] {
                    if (rowRef) rowRef->UpgradeWithRVButtonClicked();
                });
            }
            if (GivenWidget(data.rows.levelBadge)) {
                Engine::RectTransform& badge = SceneWidgets::Rect(rowRect.transform(), data.rows.levelBadge);
                row.levelText = SceneWidgets::Label(badge.transform(), data.rows.level);
            }
            rowRect.gameObject().SetActive(true);
        }
    }
}

// Builds one row to be used as a template and hands it back through out. For a maxed row
// toLevelText, toMachineIcon, costText, buyButton and rvButton stay unset, so code that uses such
// a row must not count on them.
void BuildResearchRow(Engine::Transform& parent, const ResearchRowData& data, bool maxed, FoodResearchManager& panel,
                      Engine::Ref<Engine::GameObject>& out) {
    Engine::RectTransform& rect = SceneWidgets::Rect(parent, data.row);
    GameObject& row = rect.gameObject();
    auto& ui = row.AddComponent<FoodProductionMachineUpgradeButtonUI>();
    ui.foodResearchManager = panel;
    Engine::Transform& at = rect.transform();
    if (GivenWidget(data.name)) ui.machineNameText = SceneWidgets::Label(at, data.name);
    ui.fromLevelText = SceneWidgets::Label(at, data.fromLevel);
    ui.fromMachineIcon = SceneWidgets::Picture(at, data.fromIcon);
    if (!maxed) {
        ui.toLevelText = SceneWidgets::Label(at, data.toLevel);
        ui.toMachineIcon = SceneWidgets::Picture(at, data.toIcon);
        ui.costText = SceneWidgets::Label(at, data.cost);
        ui.buyButton = SceneWidgets::Button(at, data.buyButton);
        ui.rvButton = SceneWidgets::Button(at, data.rvButton);
    }
    // Switched off because this is a pattern and not a row to show; a copy that should be seen has
    // to be activated.
    row.SetActive(false);
    out = row;
}

// Builds the research panel, the seven containers and the two row templates, and joins them
// through FoodResearchManager. The container count is checked first, since the index of a
// container is its food type.
void BuildResearchPanel(Engine::World& world, Engine::GameObject& hud, const ResearchData& data) {
    if (!GivenWidget(data.panel) || data.containers.size() != 7) {
        Engine::Log::Error("Scene data, kitchen.research: no panel with seven containers; research left out");
        return;
    }
    Engine::Ref<Engine::Button> closeButton;
    CanvasGroupDoFader& fader = OpenedPanel(world, hud, data.panel, data.closeButton, "Research", closeButton);
    std::vector<Engine::Ref<Engine::Transform>> containers;
    for (const SceneWidget& container : data.containers)
        containers.emplace_back(SceneWidgets::Rect(fader.transform(), container).transform());
    // After the containers: opening the panel reaches them first, so the rows
    // made when it enables appear under shown containers.
    GameObject& rows = SceneBuild::Child(fader.gameObject(), "ResearchRows");
    auto& research = rows.AddComponent<FoodResearchManager>();
    research.closeButton = closeButton;
    // The local list is not used again, so it is moved. The order of the data is kept:
    // containers[0] is food type 0.
    research.foodUpgradeUIsContainers = std::move(containers);
    // The templates get a parent of their own, apart from the containers, so they do not mix with
    // the rows of a food type.
    GameObject& templates = SceneBuild::Child(rows, "RowTemplates", {}, false);
    BuildResearchRow(templates.transform(), data.upgradeRow, false, research, research.foodProductionMachineUpgradeUI);
    BuildResearchRow(templates.transform(), data.maxedRow, true, research, research.foodProductionMachineMaxedUI);
}

// Replaces the icon lists in the globals, type by type. Without globals in the world it does
// nothing.
void GiveMachineIcons(Engine::World& world, const std::vector<std::vector<std::string>>& icons) {
    auto* globals = world.FindObjectOfType<GlobalVariablesContainer>(true);
    if (!globals) return;
    // The order of these pointers is the food type order 0 to 6 and must match the outer order of
    // machineIcons.
    std::vector<std::string>* lists[] = {&globals->burgerMachineIcons, &globals->friesMachineIcons,
                                         &globals->drinksMachineIcons, &globals->donutMachineIcons,
                                         &globals->pizzaMachineIcons,  &globals->burritoMachineIcons,
                                         &globals->tacosMachineIcons};
    if (icons.size() != std::size(lists))
        Engine::Log::Warning("Kitchen: machine icons for " + std::to_string(icons.size()) + " types, not 7");
    // Stops at the shorter of the two lists. With five types given, the burrito and tacos lists
    // keep what they had; an eighth type would be ignored.
    for (std::size_t type = 0; type < icons.size() && type < std::size(lists); ++type) *lists[type] = icons[type];
}

}  // namespace

void ManagersSceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    Engine::World& world = scene.world();
    KitchenManagersPart part;
    if (!file.ReadSection("kitchen", part)) return;
    GiveMachineIcons(world, part.machineIcons);

    GameObject& root = scene.CreateGameObject("Managers");
    auto& managers = root.AddComponent<ManagersManager>();
    managers.targetFoodCountToActivate = part.managers.targetFoodCountToActivate;
    // The registry is filled before the loop below, which asks it for the characters to fit.
    managers.managerCharacters = CollectManagerCharacters(world);
    for (const ManagerCharacterData& data : part.managers.characters) {
        // Data is taken just for the production kinds 0 to 9. Kinds 10 to 13 are still in the
        // registry and have rows in the panel, but get no collider, bubble or timer from here.
        if (data.managerType < 0 || data.managerType > 9) {
            Engine::Log::Warning("Managers: character data of kind " + std::to_string(data.managerType) + " skipped");
            continue;
        }
        // A kind with data but no character in the scene is skipped here; CollectManagerCharacters
        // has already reported it.
        if (ManagerCharacter* character = managers.Character(static_cast<ManagerTypes>(data.managerType)))
            FitCharacter(*character, data);
    }
    // An effect that is already set is kept; this one just fills the gap.
    if (auto* globals = world.FindObjectOfType<GlobalVariablesContainer>(true); globals && !globals->managerSpawnEffect) {
        GameObject& effect = SceneBuild::Child(root, "ManagerSpawnEffect");
        auto& particles = effect.AddComponent<Engine::ParticleSystem>(Engine::ParticleSettings{1.0f, false, 1.0f, 0.0f, 20});
        // Keeps the burst from playing as soon as the scene starts, before any manager has been
        // spawned.
        particles.SetPlayOnAwake(false);
        globals->managerSpawnEffect = particles;
    }
    BuildManagersPanel(world, hud, part.managers.panel);
    BuildResearchPanel(world, hud, part.research);
}

}  // namespace Game
