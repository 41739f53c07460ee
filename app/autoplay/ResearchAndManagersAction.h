#pragma once
#include <string_view>

namespace Engine {
class World;
}

namespace App {

// Once a minute: when the chef's hats the HUD shows cover the cheapest
// research seen on the last visit (or before the first), the research
// panel from its HUD button, the first research its button allows, and the
// panel closed; else the same for a manager hire with the gems, through the
// panel's three sections in turn.
class ResearchAndManagersAction {
public:
    static constexpr const char* ResearchHudId = "HUD/SafeArea/OnScreenButtons/Research";
    static constexpr const char* ManagersHudId = "HUD/SafeArea/OnScreenButtons/Managers";
    static constexpr const char* ResearchPanelId = "HUD/ResearchPanel/";
    static constexpr const char* ManagersContentId = "HUD/ManagersPanel/ManagersContent/";
    static constexpr const char* ManagersTabId = "HUD/ManagersPanel/ManagersTab";
    static constexpr const char* ResearchCloseId = "HUD/ResearchPanel/ResearchClose";
    static constexpr const char* ManagersCloseId = "HUD/ManagersPanel/ManagersClose";
    static constexpr int ManagerSections = 3;

    bool operator()(Engine::World& world);

private:
    // Presses the first allowed buy button under `prefix` (`buttonName` its last
    // name) and keeps the cheapest cost its rows show in `cheapest`.
    static bool BuyFirst(Engine::World& world, std::string_view prefix, std::string_view buttonName, double& cheapest);
    // The cheapest price seen, or 0 with a later look when none was shown.
    static double Seen(double cheapest, double& lookAgainAt, double now);
    static double HudAmount(Engine::World& world, const char* id);

    enum class Step { Watch, Research, Section, Hire, Close };
    Step step_ = Step::Watch;
    int section_ = 0;
    // The cheapest prices seen: 0 before a visit and after a purchase (prices move).
    double researchCost_ = 0.0;
    double hireCost_ = 0.0;
    double hireSeen_ = 0.0;
    double researchAt_ = 0.0;
    double hireAt_ = 0.0;
    double next_ = 0.0;
};

}  // namespace App
