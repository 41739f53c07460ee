#pragma once
#include <exception>
#include <type_traits>

#include "engine/core/Event.h"

namespace Lumora {

class PropertyTree;

// The framework's switchable exception policy. Until the service host calls
// Initialize, and while "diagnostics/throwExceptions" is anything but "true"
// (any case), Throw reports the exception and returns so the caller goes on.
// Process-wide like the console: the policy is one switch for all framework code.
class Exceptions {
public:
    static constexpr const char* throwExceptionsPropertyPath = "throwExceptions";

    // Called by the service host once the configuration is loaded: watches the
    // "throwExceptions" leaf of the diagnostics subtree, live. Without the tree
    // or the leaf, a private leaf holding "true" is used.
    static void Initialize(const PropertyTree* diagnosticsTree);
    // Stops watching the property; the switch keeps its last value.
    static void Deinitialize();

    static bool ThrowExceptions();

    template <class E>
    static void Throw(const E& exception) {
        static_assert(std::is_base_of_v<std::exception, E>, "Exceptions::Throw takes a std::exception");
        if (ThrowExceptions()) throw exception;
        Suppress(exception);
    }

    // Observers of suppressed exceptions; raised on the thread that called Throw.
    static Engine::SyncEvent<const std::exception&>& WouldThrow();

private:
    static void Suppress(const std::exception& exception);
};

}  // namespace Lumora
