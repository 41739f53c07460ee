/*
 * Converts promoted-app arguments to AdFilterArgs and hashes the same two identifiers that its
 * equality compares, so equal values hash alike.
 */
#include "framework/modules/cross_promotion_interface/AdFilterArgs.h"

namespace Lumora::CrossPromo {

AdFilterArgs AdFilterArgs::From(const IAdFilterArgs& args) {
    // An actual AdFilterArgs is copied whole, optional fields included; other implementations
    // yield just the two identifiers.
    if (const auto* same = dynamic_cast<const AdFilterArgs*>(&args)) return *same;
    return AdFilterArgs(args.BundleId(), args.NumericId());
}

std::int32_t AdFilterArgs::TextHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

// The product is symmetric: bundle a with numeric b hashes like bundle b with numeric a, and
// operator== tells them apart.
std::int32_t AdFilterArgs::GetHashCode() const {
    // Unsigned arithmetic: the product wraps instead of overflowing.
    const std::uint32_t product = static_cast<std::uint32_t>(TextHash(bundleId)) *
                                  static_cast<std::uint32_t>(TextHash(numericId)) * 19343u;
    return static_cast<std::int32_t>(product);
}

}  // namespace Lumora::CrossPromo
