#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Fields.h"
#include "framework/modules/cross_promotion_interface/IAdFilterArgs.h"

namespace Lumora::CrossPromo {

// The promoted app of one ad. Two are equal when their bundle and numeric
// identifiers are (ordinal); the other fields are carried along.
struct AdFilterArgs : IAdFilterArgs {
    std::string bundleId;
    std::string numericId;
    std::optional<std::string> advertisingIdentifier;
    std::optional<std::string> idfv;
    std::string name;

    AdFilterArgs() = default;
    AdFilterArgs(std::string bundle, std::string numeric, std::string appName = {})
        : bundleId(std::move(bundle)), numericId(std::move(numeric)), name(std::move(appName)) {}
    // The identifiers of any arguments.
    static AdFilterArgs From(const IAdFilterArgs& args);

    std::string BundleId() const override { return bundleId; }
    std::string NumericId() const override { return numericId; }

    bool operator==(const AdFilterArgs& other) const {
        return bundleId == other.bundleId && numericId == other.numericId;
    }
    // The wrapping product of both identifiers' text hashes and 19343.
    std::int32_t GetHashCode() const;
    // The stable 32-bit hash of a text used above (FNV-1a over its bytes).
    static std::int32_t TextHash(const std::string& text);

    ENGINE_FIELDS(AdFilterArgs, bundleId, numericId, advertisingIdentifier, idfv, name)
};

struct AdFilterArgsHash {
    std::size_t operator()(const AdFilterArgs& args) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(args.GetHashCode()));
    }
};

}  // namespace Lumora::CrossPromo
