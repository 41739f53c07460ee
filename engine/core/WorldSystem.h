#pragma once
#include <cstdint>

namespace Engine {

class World;

// Points of the frame where world systems run (see World::Step):
enum class FramePhase : std::uint8_t {
    AfterTime,    // 1. time has advanced: physics triggers
    Input,        // 2. this frame's injected input becomes current
    AfterUpdate,  // after Update, before the main-thread queue
    Tweens,       // 7. tweens advance
    Animators,    // 7. then animators (clip events)
    EndOfFrame,   // 9. after end-of-frame waits, before deferred destruction
    Count
};

using FramePhaseMask = std::uint32_t;
constexpr FramePhaseMask PhaseBit(FramePhase phase) { return FramePhaseMask{1} << static_cast<unsigned>(phase); }

// Extension point for engine services that live per world (tweens, input,
// physics, UI events, animators). One instance per type, created on demand by
// World::GetSystem<T>(), which constructs T(World&). A system lists the phases
// it wants in Phases() (asked once, at creation); it is called only in those,
// so a system without phases costs nothing per frame. Systems are destroyed
// after every object of the world, in reverse order of creation.
class WorldSystem {
public:
    explicit WorldSystem(World& world) : world_(world) {}
    virtual ~WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;

    virtual FramePhaseMask Phases() const { return 0; }
    // Exceptions are caught and logged by the world; the frame goes on.
    virtual void OnFramePhase(FramePhase phase) { (void)phase; }

    World& world() const { return world_; }

private:
    World& world_;
};

}  // namespace Engine
