#pragma once
#include "game/core/save/AllSaveDatas.h"

#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Outcome of reading a stored save text.
struct SaveReadResult {
    AllSaveDatas state;
    // The text could not be used as it was: it did not parse, or held values
    // of the wrong kind (null, non-finite or out-of-range numbers included),
    // or upgrade levels outside 0 to the starting state's maximum. `state` is
    // then the mended state and `problems` says why; a damaged text is kept
    // aside by the save manager.
    bool damaged = false;
    std::string problems;
    // One line per upgrade level that was clamped.
    std::vector<std::string> clamps;
    // Mended, but not damage: lists shorter than the starting state's (a save
    // of an earlier build) were padded, unreadable times emptied, negative
    // counts set to 0.
    std::string warnings;
};

// Reads the "GameSave" text. A clean text gives exactly the state it holds
// (missing keys at their defaults, unknown keys ignored); a damaged one never
// fails: each value that does not fit takes the starting state's value, and
// text that does not parse gives the starting state.
class SaveDataReader {
public:
    static SaveReadResult Read(std::string_view text, const AllSaveDatas& startingState);
};

}  // namespace Game
