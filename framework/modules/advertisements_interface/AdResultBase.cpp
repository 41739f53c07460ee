/*
 * Turns a show's result into one line of log text from its success flag, its own class and its
 * provider's type.
 */
#include "framework/modules/advertisements_interface/AdResultBase.h"

#include "framework/modules/advertisements_interface/AdTypeNames.h"

namespace Lumora::Advertisements {

// typeid on a polymorphic object gives the most derived class, so a BannerAdResult names itself
// and not this base.
std::string AdResultBase::OwnClassName() const { return AdTypeNames::ClassName(typeid(*this)); }

std::string AdResultBase::ProviderClassName() const {
    return providerType_ != nullptr ? AdTypeNames::SimpleName(*providerType_) : std::string("null");
}

std::string AdResultBase::ToString() const {
    return "Result: WasSuccess: " + std::string(WasSuccess() ? "True" : "False") + " Type: " + OwnClassName() +
           " Provider: " + ProviderClassName() + "  ";
}

}  // namespace Lumora::Advertisements
