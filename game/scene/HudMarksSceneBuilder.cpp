/*
 * Attaches mark handlers to rows that already stand in the scene and gives each the hidden
 * pictures it can light. Build reads the section, then runs one maker over the lists in turn: the
 * maker finds a row by its path, adds a handler, and makes or reuses the marks the row names. The
 * results go into the manager's lists, which mirror those of the data. Objects that can't be found
 * are logged and passed over, so the rest is still built.
 */
#include "game/scene/HudMarksSceneBuilder.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/core/marks/ExclamationAndUpgradeMarkManger.h"
#include "game/scene/SceneWidgets.h"

#include <map>
#include <string>
#include <vector>

namespace Game {

namespace {

struct MarkedRowData {
    // The row's object, as a path of names from its root object.
    std::string row;
    // "Row": the row's own mark; "Tab": its tab's; any other name: that HUD button's.
    std::vector<std::string> marks;
    ENGINE_FIELDS(MarkedRowData, row, marks)
};

// The tab is given by a path like a row's. Its rows' handlers are gathered in a container on the
// tab object.
struct MarkedTabData {
    std::string tab;
    std::vector<MarkedRowData> handlers;
    ENGINE_FIELDS(MarkedTabData, tab, handlers)
};

struct StoreIconData {
    std::string parent;
    SceneWidget widget;
    ENGINE_FIELDS(StoreIconData, parent, widget)
};

// The three mark widgets are patterns: each picture made for a row, a tab or a HUD button is built
// from the matching one. The lists below say which rows get them.
struct HudMarksData {
    bool canShowMark = true;
    SceneWidget rowMark;
    SceneWidget tabMark;
    SceneWidget hudButtonMark;
    StoreIconData storeExclamationIcon;
    std::vector<MarkedTabData> productionMarkTabs;
    std::vector<MarkedTabData> staffMarkTabs;
    std::vector<MarkedTabData> packingAreaTabs;
    std::vector<MarkedRowData> diningMarks;
    std::vector<MarkedRowData> managerMarks;
    std::vector<MarkedRowData> selfOrderMachineMarks;
    std::vector<MarkedTabData> foodResearchMarkTabs;
    ENGINE_FIELDS(HudMarksData, canShowMark, rowMark, tabMark, hudButtonMark, storeExclamationIcon, productionMarkTabs,
                  staffMarkTabs, packingAreaTabs, diningMarks, managerMarks, selfOrderMachineMarks, foodResearchMarkTabs)
};

// An object by its path of names from a root object, inactive ones included.
Engine::GameObject* FindMarkedObject(Engine::World& world, const std::string& path) {
    // For "Shop/List/Row1" the root is "Shop" and "List/Row1" is looked up below it. Without a
    // slash the whole path is the root's name, and the root itself is returned.
    const std::size_t slash = path.find('/');
    Engine::GameObject* root = world.Find(path.substr(0, slash));
    if (root == nullptr || slash == std::string::npos) return root;
    Engine::Transform* found = root->transform().Find(std::string_view(path).substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
}

// Makes each shared mark once (per tab, per HUD button) and hands it out.
class HudMarksMaker {
public:
    // Keeps references only, so the world and the data have to outlive the maker; in Build all of
    // them last until the function ends.
    HudMarksMaker(Engine::World& world, const HudMarksData& data) : world_(world), data_(data) {}

    // A missing row leaves no gap in the result: if the second of three rows isn't found, the
    // third one's handler sits at index 1. Don't match the result to the data by index.
    std::vector<Engine::Ref<ExclamationOrUpgradeMarkHandler>> Handlers(const std::vector<MarkedRowData>& rows,
                                                                       Engine::GameObject* tab) {
        std::vector<Engine::Ref<ExclamationOrUpgradeMarkHandler>> handlers;
        for (const MarkedRowData& row : rows) {
            Engine::GameObject* object = FindMarkedObject(world_, row.row);
            if (object == nullptr) {
                Engine::Log::Warning("HUD marks: no row " + row.row + " in the scene; skipped");
                continue;
            }
            auto& handler = object->AddComponent<ExclamationOrUpgradeMarkHandler>();
            for (const std::string& name : row.marks)
                if (Engine::GameObject* mark = Mark(name, *object, tab, row.row)) handler.marks.emplace_back(*mark);
            handlers.emplace_back(handler);
        }
        return handlers;
    }

    // A tab that can't be found takes its rows with it, even if those rows exist, since there is
    // no object to carry their container.
    ExclamationAndUpgradeMarkManger::TabList Tabs(const std::vector<MarkedTabData>& tabs) {
        ExclamationAndUpgradeMarkManger::TabList list;
        for (const MarkedTabData& data : tabs) {
            Engine::GameObject* tab = FindMarkedObject(world_, data.tab);
            if (tab == nullptr) {
                Engine::Log::Warning("HUD marks: no tab " + data.tab + " in the scene; its rows skipped");
                continue;
            }
            auto& container = tab->AddComponent<ExclamationOrUpgradeMarkForTabContainer>();
            container.exclamationOrUpgradeMarkHandlers = Handlers(data.handlers, tab);
            list.emplace_back(container);
        }
        return list;
    }

private:
    Engine::GameObject* Mark(const std::string& name, Engine::GameObject& row, Engine::GameObject* tab,
                             const std::string& rowPath) {
        if (name == "Row") return Hidden(SceneWidgets::Picture(row.transform(), data_.rowMark).gameObject());
        if (name == "Tab") {
            if (tab == nullptr) {
                Engine::Log::Warning("HUD marks: row " + rowPath + " of an untabbed list names a tab mark; skipped");
                return nullptr;
            }
            // The first row that names the tab's mark inserts the entry and makes the picture;
            // later ones find it there. Four rows of one tab thus share one picture. The key is
            // the tab object, so lists that name the same tab share it as well.
            auto [it, fresh] = tabMarks_.try_emplace(tab, nullptr);
            if (fresh) it->second = Hidden(SceneWidgets::Picture(tab->transform(), data_.tabMark).gameObject());
            return it->second;
        }
        // Works like the tab marks, keyed by the button's name. If there is no such button the
        // null entry stays, so later rows with that name get null without another search, and
        // Handlers leaves the mark out.
        auto [it, fresh] = hudMarks_.try_emplace(name, nullptr);
        if (fresh)
            if (Engine::Button* button = SceneWidgets::HudButton(world_, name))
                it->second = Hidden(SceneWidgets::Picture(button->transform(), data_.hudButtonMark).gameObject());
        return it->second;
    }

    static Engine::GameObject* Hidden(Engine::GameObject& mark) {
        mark.SetActive(false);
        return &mark;
    }

    Engine::World& world_;
    const HudMarksData& data_;
    std::map<Engine::GameObject*, Engine::GameObject*> tabMarks_;
    std::map<std::string, Engine::GameObject*> hudMarks_;
};

}  // namespace

void HudMarksSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    HudMarksData data;
    if (!file.ReadSection("hudMarks", data)) {
        Engine::Log::Warning("Scene data has no hudMarks section; the HUD marks left out");
        return;
    }
    Engine::World& world = scene.world();
    auto& manager = scene.CreateGameObject("HudMarks").AddComponent<ExclamationAndUpgradeMarkManger>();
    manager.canShowMark = data.canShowMark;
    // One maker serves all the lists; a maker per list would put a second picture on a HUD button
    // that two lists name.
    HudMarksMaker maker(world, data);
    manager.productionMarkTabs = maker.Tabs(data.productionMarkTabs);
    manager.staffMarkTabs = maker.Tabs(data.staffMarkTabs);
    manager.packingAreaTabs = maker.Tabs(data.packingAreaTabs);
    // These lists have no tabs, so null is passed, and a "Tab" mark named in them is refused with
    // a warning.
    manager.diningMarks = maker.Handlers(data.diningMarks, nullptr);
    manager.managerMarks = maker.Handlers(data.managerMarks, nullptr);
    manager.selfOrderMachineMarks = maker.Handlers(data.selfOrderMachineMarks, nullptr);
    manager.foodResearchMarkTabs = maker.Tabs(data.foodResearchMarkTabs);
    if (Engine::GameObject* shop = FindMarkedObject(world, data.storeExclamationIcon.parent)) {
        Engine::Image& icon = SceneWidgets::Picture(shop->transform(), data.storeExclamationIcon.widget);
        icon.gameObject().SetActive(false);
        manager.storeExclamationIcon = icon.gameObject();
    } else {
        Engine::Log::Warning("HUD marks: no " + data.storeExclamationIcon.parent + " for the shop's icon");
    }
}

}  // namespace Game
