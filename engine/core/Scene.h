#pragma once
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class World;

// A loaded scene: the objects whose root belongs to it. Objects a builder
// creates go into the scene being built; objects created at run time go into
// the active scene. The world keeps one more scene for persistent objects.
class Scene {
public:
    Scene(World& world, int buildIndex, std::string name) : world_(world), buildIndex_(buildIndex), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& world() const { return world_; }
    // -1 for the start-up scene and the persistent scene.
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }

    // Creates a root object in this scene.
    GameObject& CreateGameObject(std::string name = "GameObject");
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    World& world_;
    int buildIndex_;
    std::string name_;
    bool loaded_ = true;
};

}  // namespace Engine
