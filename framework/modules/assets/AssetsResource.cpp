/*
 * Picks variants of a configured resource, treating one without a variant list as having its
 * default variant alone.
 */
#include "framework/modules/assets/AssetsResource.h"

#include <algorithm>
#include <stdexcept>

namespace Lumora::Assets {

std::vector<AssetsResourceVariant*> AssetsResource::GetVariants() {
    std::vector<AssetsResourceVariant*> list;
    if (variants.empty()) {
        // The pointers lead into this object, so they hold until variants is changed or the
        // resource is moved.
        list.push_back(&defaultVariant);
        return list;
    }
    for (auto& variant : variants) list.push_back(&variant);
    return list;
}

AssetsResourceVariant& AssetsResource::GetVariant(const std::vector<std::string>& defaultVariants) {
    if (!HasVariants()) return defaultVariant;
    // The resource's own order decides, not that of defaultVariants: variants low, high with
    // defaults high, low give low.
    for (auto& variant : variants)
        if (std::find(defaultVariants.begin(), defaultVariants.end(), variant.identifier) != defaultVariants.end())
            return variant;
    throw std::invalid_argument("Resource with identifier \"" + identifier +
                                "\" contains at least one variant. None from default variants were found. Use "
                                "GetVariant with variantName instead.");
}

// A resource without variants throws here even for an empty identifier, as defaultVariant is not
// searched.
AssetsResourceVariant& AssetsResource::GetVariant(std::string_view variantIdentifier) {
    for (auto& variant : variants)
        if (variant.identifier == variantIdentifier) return variant;
    throw std::invalid_argument("Variant with identifier \"" + std::string(variantIdentifier) + "\" does not exist in \"" +
                                identifier + "\" resource.");
}

}  // namespace Lumora::Assets
