#pragma once
#include <string_view>

namespace Engine {
class GameObject;
class Scene;
}

namespace Game {

class MissionKind;
class SceneDataFile;
struct MissionChainEntry;

// The mission chain: its manager, its panel and strip on the HUD, and every
// mission of the data file's chain as an object under its value group.
class MissionsSceneBuilder {
public:
    static void Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file);
    // The kind of that name set up from the entry; null for an unknown kind
    // or a type selector outside its kind's values.
    static MissionKind* AddKind(Engine::GameObject& object, const MissionChainEntry& entry);
    // The number of values of a kind's type selector; 0 for an unknown kind.
    static int TypeValueCount(std::string_view kind);
    // The entry's value of the selector its kind uses.
    static int TypeValueOf(const MissionChainEntry& entry);
};

}  // namespace Game
