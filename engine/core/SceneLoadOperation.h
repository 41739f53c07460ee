#pragma once
#include "engine/core/Event.h"

namespace Engine {

// Progress of an asynchronous scene load. Progress goes 0 -> 0.9 at the end of
// the frame after the request, and the switch happens at the end of the
// following frame when activation is allowed (progress 1, isDone, completed).
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(int buildIndex) : buildIndex_(buildIndex) {}

    int buildIndex() const { return buildIndex_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false the load holds at 0.9.
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool value) { allowActivation_ = value; }

    // Raised once, right after the new scene's objects woke.
    Event<> completed;

private:
    friend class World;
    int buildIndex_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
};

}  // namespace Engine
