#pragma once

namespace Engine {
class GameObject;
class Scene;
}

namespace Game {

class MissionKind;
class MissionsManager;
class SceneDataFile;
struct MissionInfoBinding;
struct MissionsSceneData;

// The missions' interface: the panel with its card templates, header and
// chapter screens, the strip on the main screen with its hint hands, and the
// navigation from a mission to its upgrade row.
class MissionsPanelSceneBuilder {
public:
    static void Build(Engine::GameObject& root, Engine::GameObject& hud, const MissionsSceneData& data,
                      MissionsManager& chain);
    // A mission's info button leads where its binding says; false, logged, for an unknown operation.
    static bool BindInfo(MissionKind& kind, const MissionInfoBinding& info);
    // The navigation's panels, tabs and rows: after every panel is built.
    static void BuildFocus(Engine::Scene& scene, const SceneDataFile& file);
};

}  // namespace Game
