#pragma once
#include <memory>
#include <mutex>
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
    // ClassName worked out once per set-up and shared: each prepare and each
    // state change names its format and provider in its lines.
    static std::shared_ptr<const std::string> KeptClassName(const std::type_info& type);
    // The name without the arity and, for a closed generic, "<" + the
    // arguments' names joined by ", " + ">": "AdUnitController<IRewardedAdResult>".
    static std::string TypeLabel(const Utility::TypeInfo& type);
    // The full name (namespace and name) of a registered type, else the display name.
    static std::string FullName(const std::type_info& type);
};

// An object's class name, worked out once: a long-lived controller or
// provider names itself in each of its log lines. A copy works its own out.
class CachedClassName {
public:
    CachedClassName() = default;
    CachedClassName(const CachedClassName&) {}
    CachedClassName& operator=(const CachedClassName&) { return *this; }
    template <class T>
    const std::string& Of(const T& object) const {
        std::call_once(once_, [&] { name_ = AdTypeNames::ClassNameOf(object); });
        return name_;
    }

private:
    mutable std::once_flag once_;
    mutable std::string name_;
};

}  // namespace Lumora::Advertisements
