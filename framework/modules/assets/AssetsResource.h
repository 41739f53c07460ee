#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/modules/assets/AssetsResourceVariant.h"

namespace Lumora::Assets {

// A configured resource: its default variant, or a list of variants.
struct AssetsResource {
    std::string identifier;
    AssetsResourceVariant defaultVariant;
    std::vector<AssetsResourceVariant> variants;

    bool HasVariants() const { return !variants.empty(); }
    // The variants, or the default variant alone.
    std::vector<AssetsResourceVariant*> GetVariants();

    // The first variant listed in `defaultVariants`, or the default variant
    // of a resource without variants. Throws std::invalid_argument.
    AssetsResourceVariant& GetVariant(const std::vector<std::string>& defaultVariants);
    // Throws std::invalid_argument when no variant has the identifier.
    AssetsResourceVariant& GetVariant(std::string_view variantIdentifier);

    ENGINE_FIELDS(AssetsResource, identifier, defaultVariant, variants)
};

}  // namespace Lumora::Assets
