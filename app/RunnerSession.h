#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"

namespace Engine {
class World;
}

namespace App {

// The runner's commands on a booted world, one line each; every command
// answers on `out`. Time only moves in whole frames of `frame` seconds.
class RunnerSession {
public:
    RunnerSession(Engine::World& world, float frame, AutoPlayer& autoplay, std::ostream& out);

    // False once the command asks to quit or made the game quit. Unknown commands and bad
    // arguments answer one line and play goes on.
    bool Execute(const std::string& line);
    // Plays simulated seconds (the autoplayer acting before each frame);
    // stops early when a signal asks to quit or the game quits.
    void Play(double seconds);
    // Writes the close time and the whole save state now.
    bool Save();

    static const char* Help();
    // What `screen` prints: the elements, the world's tap targets, the camera, the tutorial.
    static std::string ScreenText(Engine::World& world);
    static std::string WalletLine();
    // "customers: served N, vip V, rated R, kiosk orders K" from the save
    // state and the kiosks' stored count.
    static std::string CustomersLine(Engine::World& world);
    // "tutorials: OnBoardFTUEDone=1 ...": every tutorial key as 0 or 1 (a damaged value reads 1).
    static std::string TutorialsLine(Engine::World& world);
    // "upgrades: levels N, seats S, kiosks K, packers P, cleaners C, drones D":
    // the levels the upgrade rows have bought, in sum, and the saved counts.
    static std::string UpgradesLine();
    // "missions: given G, completed C, claimed K": the missions given so far,
    // those completed, and the given ones no longer live (claimed).
    static std::string MissionsLine();
    // "car park: slots S, cars parked C": the open slots and the cars parked this run.
    static std::string CarParkLine();
    // "repairs: finished N, workers woken W": the mechanic's finished repairs
    // and the sleepers the player woke, in this run.
    static std::string RepairsLine();
    // "machines: unlocked N, researched R; managers hired H": the machines
    // running, the researches made (one per level) and the managers hired.
    static std::string MachinesLine();
    // "drive-thru: completed C, claimed K": the orders panel's counts of this run.
    static std::string DriveThruLine();
    // "drones: completed C, claimed K": the drone tab's counts of this run.
    static std::string DronesLine();
    // "supplies: delivered N": the raw-supply items trucks brought so far.
    static std::string SuppliesLine();
    // The flow label, the campaigns started this run and the rating label.
    static std::string MarketingLine();
    // "pools: items N (idle I) in P pools, effect copies E; by type (items/idle)
    // T N/I, ...": the stock items the borrow-and-return pools have alive, and the
    // effect rings' fixed copies.
    static std::string PoolsLine();
    // "memory: resident R kB, peak P kB": the process's resident set now and at its
    // largest (0 where the system does not tell).
    static std::string MemoryLine();

private:
    // One desktop wheel notch, in the wheel units desktop events report it
    // with; the game zooms by its scroll speed x wheel x frame time, so at 60
    // frames a second a step moves the camera size by about one unit.
    static constexpr float WheelUnitsPerStep = 120.0f;
    static constexpr int MaxZoomSteps = 1000;

    // "world PATH tap X Y [shows MARK ...]", one line for each object a tap can
    // reach now, with the marks it shows (WorldMarks).
    static std::string WorldTargetsText(Engine::World& world);
    // "camera size S target X Y Z": the main camera's size and the point the
    // live camera rig follows (the camera's own position without one).
    static std::string CameraText(Engine::World& world);
    float CameraSize() const;
    void Step();
    // The player leaving the game (focus lost, paused) or coming back.
    void Leave(bool leaving);
    void Press(const std::vector<std::string>& args);
    void Tap(const std::vector<std::string>& args);
    void Drag(const std::vector<std::string>& args);
    void Type(const std::string& text);
    void Back();
    void Wait(const std::vector<std::string>& args);
    void Zoom(const std::vector<std::string>& args);
    void Screenshot(const std::string& path);

    Engine::World& world_;
    float frame_;
    AutoPlayer& autoplay_;
    std::ostream& out_;
};

}  // namespace App
