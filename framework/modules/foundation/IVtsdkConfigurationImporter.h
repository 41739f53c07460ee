/*
 * Declares text lookups by key, with separate value and presence queries for Android, Samsung and
 * iOS. A key may exist on one platform only, so callers must ask about the platform they read
 * from.
 */
#pragma once
#include <string>
#include <string_view>

namespace Lumora::Config {

// Per-platform lookup into the publisher SDK's own configuration files.
class IVtsdkConfigurationImporter {
public:
    virtual ~IVtsdkConfigurationImporter() = default;
    virtual std::string GetValueAndroid(std::string_view key) const = 0;
    virtual std::string GetValueSamsung(std::string_view key) const = 0;
    virtual std::string GetValueIos(std::string_view key) const = 0;
    virtual bool ContainsKeyAndroid(std::string_view key) const = 0;
    virtual bool ContainsKeySamsung(std::string_view key) const = 0;
    virtual bool ContainsKeyIos(std::string_view key) const = 0;
};

}  // namespace Lumora::Config
