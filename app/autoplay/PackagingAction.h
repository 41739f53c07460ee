#pragma once

namespace Engine {
class World;
}

namespace App {

// The storage room's empty mark: open the room, buy, close. Out of view, the
// room's empty store shows only in the side panel, whose closed tab shows
// that some warning is lit ("!"): the panel is opened to look now and then,
// and closed again when the packaging one is not among them.
class PackagingAction {
public:
    // While the tab stays lit, how often the panel is opened to look.
    static constexpr double LookEverySeconds = 5.0;

    bool operator()(Engine::World& world);

private:
    enum class Step { Watch, Buy, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
    double lookAgainAt_ = 0.0;
    bool tabWasLit_ = false;
    // This action opened the side panel to look.
    bool looking_ = false;
};

}  // namespace App
