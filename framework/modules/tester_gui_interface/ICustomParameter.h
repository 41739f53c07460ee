#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace Engine {
class GameObject;
}

namespace Lumora::TesterGUI {

// A float setting a scene component offers to the "Custom Params" panel.
class ICustomParameter {
public:
    virtual ~ICustomParameter() = default;
    virtual std::string ParameterName() const = 0;
    virtual float Value() const = 0;
    // Called on every slider change.
    virtual void SetValue(float value) = 0;
    // x the lowest, y the highest value.
    virtual Engine::Vector2 Range() const = 0;
    // The scene object carrying the component: its name prefixes the label.
    virtual Engine::GameObject* Holder() const = 0;
    virtual std::string ComponentName() const = 0;
};

}  // namespace Lumora::TesterGUI
