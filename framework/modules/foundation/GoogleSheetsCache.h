#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Lumora::Google::Sheets {

// Where the editor imports a configuration node's values from: a spreadsheet
// and its sheets (names and guids side by side).
struct GoogleSheetsCache {
    std::string url;
    std::vector<std::string> sheetsNames;
    std::vector<std::string> sheetsGuids;
    std::string preferredSheet;

    // The guid beside the first sheet named `preferredSheet`; empty when there
    // is none or the guid list is too short.
    std::string PreferredSheetGuid() const;

    ENGINE_FIELDS(GoogleSheetsCache, url, sheetsNames, sheetsGuids, preferredSheet)
};

}  // namespace Lumora::Google::Sheets
