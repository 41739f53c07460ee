/*
 * Keeps the process-wide switch that decides whether Exceptions::Throw really throws. Initialize
 * binds it to a configuration property and Apply turns each new text into the flag; when the flag
 * is off, Suppress tells the observers first and then logs the error.
 */
#include "framework/modules/foundation/Exceptions.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <string>

#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/PropertyTree.h"

namespace Lumora {

namespace {

struct ExceptionsState {
    std::atomic<bool> throwExceptions{false};
    std::shared_ptr<SmartProperty<std::string>> property;
    Engine::Subscription subscription;
    Engine::SyncEvent<const std::exception&> wouldThrow;
};

ExceptionsState& GetState() {
    static ExceptionsState state;
    return state;
}

void Apply(const std::string& value) {
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "TRUE" switches throwing on; "1" or "true " with a trailing space switches it off.
    GetState().throwExceptions = lower == "true";
}

}  // namespace

void Exceptions::Initialize(const PropertyTree* diagnosticsTree) {
    // Drops an earlier watch, so a repeated Initialize leaves one subscription.
    Deinitialize();
    ExceptionsState& state = GetState();
    std::shared_ptr<SmartProperty<std::string>> property;
    if (diagnosticsTree != nullptr) property = diagnosticsTree->GetProperty(throwExceptionsPropertyPath);
    if (!property) property = std::make_shared<SmartProperty<std::string>>("true");
    // Held in the state so that the private fallback property lives on after this call.
    state.property = property;
    state.subscription = property->ValueChanged().Subscribe([](const std::string& value) { Apply(value); });
    // Applies the present value at once instead of waiting for the first change.
    Apply(property->Value());
}

void Exceptions::Deinitialize() {
    ExceptionsState& state = GetState();
    state.subscription.Reset();
    state.property.reset();
}

bool Exceptions::ThrowExceptions() { return GetState().throwExceptions; }

Engine::SyncEvent<const std::exception&>& Exceptions::WouldThrow() { return GetState().wouldThrow; }

void Exceptions::Suppress(const std::exception& exception) {
    GetState().wouldThrow.Invoke(exception);
    Log::Error(std::string("Exception has not been thrown! ") + exception.what());
}

}  // namespace Lumora
