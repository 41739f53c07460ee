#pragma once
#include <string>

namespace Lumora::Utility {
class TypeInfo;
}

namespace Lumora::Advertisements {

// The result of one show, handed to the controller's finished subscribers.
class IAdResult {
public:
    virtual ~IAdResult() = default;
    virtual bool WasSuccess() const = 0;
    virtual void SetWasSuccess(bool value) = 0;
    virtual const std::string& ErrorDescription() const = 0;
    virtual void SetErrorDescription(std::string value) = 0;
    virtual const std::string& Placement() const = 0;
    virtual void SetPlacement(std::string value) = 0;
    virtual bool WasClicked() const = 0;
    virtual void SetWasClicked(bool value) = 0;
    // The registered type of the provider that produced the result; null when unset.
    virtual const Utility::TypeInfo* ProviderType() const = 0;
    virtual void SetProviderType(const Utility::TypeInfo* value) = 0;
    // "Result: WasSuccess: ... Type: ... Provider: ...  ".
    virtual std::string ToString() const = 0;
};

}  // namespace Lumora::Advertisements
