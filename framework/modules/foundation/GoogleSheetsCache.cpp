/*
 * Finds the preferred sheet by exact name and uses its position as an index into the guids, so
 * both lists must keep the same order.
 */
#include "framework/modules/foundation/GoogleSheetsCache.h"

#include <algorithm>

namespace Lumora::Google::Sheets {

std::string GoogleSheetsCache::PreferredSheetGuid() const {
    const auto named = std::find(sheetsNames.begin(), sheetsNames.end(), preferredSheet);
    if (named == sheetsNames.end()) return {};
    const auto index = static_cast<std::size_t>(named - sheetsNames.begin());
    return index < sheetsGuids.size() ? sheetsGuids[index] : std::string();
}

}  // namespace Lumora::Google::Sheets
