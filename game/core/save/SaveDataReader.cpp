#include "game/core/save/SaveDataReader.h"

#include "engine/json/RecordJson.h"
#include "game/core/save/SaveDataRepair.h"

namespace Game {

SaveReadResult SaveDataReader::Read(std::string_view text, const AllSaveDatas& startingState) {
    SaveReadResult result;
    Engine::Json::Tree tree;
    if (auto parsed = Engine::Json::Parse(text, tree); !parsed) {
        result.state = startingState;
        result.damaged = true;
        result.problems = "unreadable JSON: " + parsed.error;
        return result;
    }
    if (!tree.is_object()) {
        result.state = startingState;
        result.damaged = true;
        result.problems = "not a JSON object";
        return result;
    }
    if (auto read = Engine::Json::FromTree(tree, result.state, Engine::Json::ApplyMode::Partial); !read) {
        result.damaged = true;
        result.problems = "values of the wrong kind: " + read.error;
    }
    auto note = [&](std::size_t count, const char* what) {
        if (count == 0) return;
        result.damaged = true;
        if (!result.problems.empty()) result.problems += "; ";
        result.problems += std::to_string(count) + what;
    };
    note(SaveDataRepair::PadShortLists(result.state, startingState), " short list(s) completed from the starting state");
    note(SaveDataRepair::ClearUnreadableTimes(result.state), " unreadable time(s) emptied");
    return result;
}

}  // namespace Game
