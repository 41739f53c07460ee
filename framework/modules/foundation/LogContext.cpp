/*
 * Captures the lifeline and name of the object a message concerns.
 */
#include "framework/modules/foundation/LogContext.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Lumora::FilteredLogger::Output {

LogContext::LogContext(const Engine::Object* object) {
    // Without a lifeline IsAlive() is false and the name stays empty.
    if (object == nullptr) return;
    line_ = object->lifeline();
    // Other object types keep their lifeline but get no name.
    if (const auto* gameObject = dynamic_cast<const Engine::GameObject*>(object)) name_ = gameObject->name();
    else if (const auto* component = dynamic_cast<const Engine::Component*>(object)) name_ = component->name();
}

}  // namespace Lumora::FilteredLogger::Output
