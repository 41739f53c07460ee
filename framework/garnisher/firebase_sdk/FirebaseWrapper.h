#pragma once
#include <memory>

#include "framework/garnisher/firebase_sdk/IFirebase.h"

namespace Lumora::Firebase {

// The one analytics implementation of a framework set-up, made on first
// request from the first registered type implementing IFirebase.
class FirebaseWrapper {
public:
    static constexpr const char* NoImplementationError = "No Firebase implementation found.";
    // Throws std::runtime_error when no implementation is registered.
    static std::shared_ptr<IFirebase> Firebase();
};

}  // namespace Lumora::Firebase
