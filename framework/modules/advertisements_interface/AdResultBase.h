/*
 * Stores the fields that the formats' result classes share and implements their accessors, so that
 * a format's class adds only its own part. IAdResult is a virtual base, so it is shared with any
 * other base that derives from it virtually. A result starts out empty and is filled in through
 * the setters.
 */
#pragma once
#include <string>

#include "framework/modules/advertisements_interface/IAdResult.h"

namespace Lumora::Advertisements {

// The plain result of one show: every field false or empty but the placement.
class AdResultBase : public virtual IAdResult {
public:
    explicit AdResultBase(std::string placement = {}) : placement_(std::move(placement)) {}

    bool WasSuccess() const override { return wasSuccess_; }
    void SetWasSuccess(bool value) override { wasSuccess_ = value; }
    const std::string& ErrorDescription() const override { return errorDescription_; }
    void SetErrorDescription(std::string value) override { errorDescription_ = std::move(value); }
    const std::string& Placement() const override { return placement_; }
    void SetPlacement(std::string value) override { placement_ = std::move(value); }
    bool WasClicked() const override { return wasClicked_; }
    void SetWasClicked(bool value) override { wasClicked_ = value; }
    const Utility::TypeInfo* ProviderType() const override { return providerType_; }
    void SetProviderType(const Utility::TypeInfo* value) override { providerType_ = value; }

    std::string ToString() const override;

protected:
    // The result's own class name and the provider's ("null" when unset).
    std::string OwnClassName() const;
    // Gives the provider's simple name, without namespaces or arity.
    std::string ProviderClassName() const;

private:
    // False until set, so a result nobody has filled in reads as a failed show.
    bool wasSuccess_ = false;
    std::string errorDescription_;
    std::string placement_;
    bool wasClicked_ = false;
    // Borrowed, not owned: the type record has to outlive the result.
    const Utility::TypeInfo* providerType_ = nullptr;
};

}  // namespace Lumora::Advertisements
