/*
 * Turns save text into a usable state and a report of what was mended. The parsed tree passes
 * through level clamping, list padding, time clearing and count clamping in turn, each changing
 * result.state in place. Parse failures and clamped levels mark the save damaged; the later
 * repairs only add warnings.
 */
#include "game/core/save/SaveDataReader.h"

#include "engine/json/RecordJson.h"
#include "game/core/save/SaveDataRepair.h"

namespace Game {
namespace {

void Append(std::string& list, const std::string& item) {
    if (!list.empty()) list += "; ";
    list += item;
}

}  // namespace

SaveReadResult SaveDataReader::Read(std::string_view text, const AllSaveDatas& startingState) {
    SaveReadResult result;
    // Reading replaces the whole tree: missing keys read as defaults, not as
    // the starting state; only values that are there but do not fit take it.
    const Engine::Json::JsonResult read = Engine::Json::FromJson(text, result.state, startingState);
    if (!read) {
        result.damaged = true;
        Append(result.problems, "damaged values (the starting state's used): " + read.error);
    }
    // Nothing parsed, so the starting state is taken whole and the repairs are skipped. The
    // assignment replaces the damaged-values text added above.
    if (read.error.rfind("syntax error", 0) == 0) {
        result.state = startingState;
        result.problems = "unreadable JSON: " + read.error;
        return result;
    }
    // Runs before padding, so only list elements the save itself held are checked and reported.
    result.clamps = SaveDataRepair::ClampLevels(result.state, startingState);
    if (!result.clamps.empty()) {
        result.damaged = true;
        Append(result.problems, std::to_string(result.clamps.size()) + " upgrade level(s) outside 0 to the maximum");
    }
    // Stays silent for a count of 0, so an unmended save leaves warnings empty.
    auto warn = [&](std::size_t count, const char* what) {
        if (count > 0) Append(result.warnings, std::to_string(count) + what);
    };
    warn(SaveDataRepair::PadShortLists(result.state, startingState), " short list(s) completed from the starting state");
    warn(SaveDataRepair::ClearUnreadableTimes(result.state), " unreadable time(s) emptied");
    if (const auto counts = SaveDataRepair::ClampNegativeCounts(result.state); !counts.empty()) {
        std::string names;
        for (const std::string& name : counts) names += (names.empty() ? "" : ", ") + name;
        Append(result.warnings, std::to_string(counts.size()) + " negative count(s) read as 0 (" + names + ")");
    }
    return result;
}

}  // namespace Game
