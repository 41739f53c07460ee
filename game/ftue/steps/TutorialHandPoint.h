#pragma once

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {

// Where the tutorial hand points on a tappable object: the middle of its box
// collider (its feet may lie under another object's collider).
class TutorialHandPoint {
public:
    static constexpr const char* Name = "TutorialHandPoint";
    // The object's point, made at the first call.
    static Engine::Transform& On(Engine::GameObject& object);
};

}  // namespace Game
