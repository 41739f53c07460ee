#pragma once
#include "engine/tasks/Task.h"
#include "framework/modules/consent/ConsentType.h"
#include "framework/modules/consent/ConsentViewResult.h"

namespace Lumora::Privacy {

// A screen (or platform dialog) that asks the user for consents of its types.
// Created by registered type with no arguments, a fresh instance per ask.
class IConsentView {
public:
    virtual ~IConsentView() = default;
    virtual ConsentType SupportedConsentTypes() const = 0;
    virtual Engine::Task<ConsentViewResult> Show() = 0;
    virtual Engine::Task<ConsentViewResult> ShowLegalConsentManagement() = 0;
};

}  // namespace Lumora::Privacy
