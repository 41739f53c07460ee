#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Lumora::Assets {

// For configuration tooling: picks a variant; its element list is made empty on first use.
class AssetsResourceVariantSelectorAttribute {
public:
    std::vector<std::string>& Elements() {
        if (!elements_) elements_.emplace();
        return *elements_;
    }

private:
    std::optional<std::vector<std::string>> elements_;
};

}  // namespace Lumora::Assets
