#pragma once
#include <string>
#include <typeinfo>

namespace Lumora::Utility {
class TypeInfo;
class ReflectionUtility;
}  // namespace Lumora::Utility

namespace Lumora::Advertisements {

// Class names for the ad layer's logs and results, taken from the set-up's
// type registry (the registered type and its simple name).
class AdTypeNames {
public:
    // "RewardedController" for "Lumora.Advertisements.Rewarded.RewardedController";
    // a closed generic keeps its definition's name without the arity ("FirstReadySelector").
    static std::string SimpleName(const Utility::TypeInfo& type);
    // The registered type of a C++ type in the set-up's registry, or null.
    static const Utility::TypeInfo* Registered(const std::type_info& type);
    // The simple name of the registered type; an unregistered type gives its
    // registry display name's last segment.
    static std::string ClassName(const std::type_info& type);
    template <class T>
    static std::string ClassNameOf(const T& object) {
        return ClassName(typeid(object));
    }
    // The name without the arity and, for a closed generic, "<" + the
    // arguments' names joined by ", " + ">": "AdUnitController<IRewardedAdResult>".
    static std::string TypeLabel(const Utility::TypeInfo& type);
    // The full name (namespace and name) of a registered type, else the display name.
    static std::string FullName(const std::type_info& type);
};

}  // namespace Lumora::Advertisements
