#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Lumora {

// Argument of a scene-bound command: a component that carries the values.
class EventParameterComponent : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> eventHost;
};

template <class T>
class SetPropertyParam : public EventParameterComponent {
public:
    std::string propertyKey;
    T propertyValue{};
};
class SetStringPropertyParam : public SetPropertyParam<std::string> {};
class SetBoolPropertyParam : public SetPropertyParam<bool> {};

class LanguageParam : public EventParameterComponent {
public:
    std::string language;
};

}  // namespace Lumora
