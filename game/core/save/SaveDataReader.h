#pragma once
#include "game/core/save/AllSaveDatas.h"

#include <string>
#include <string_view>

namespace Game {

// Outcome of reading a stored save text.
struct SaveReadResult {
    AllSaveDatas state;
    // The text could not be used as it was: it did not parse, held values of
    // the wrong kind, lists shorter than the starting state's or unreadable
    // times. `state` is then the mended state and `problems` says why.
    bool damaged = false;
    std::string problems;
};

// Reads the "GameSave" text. A clean text gives exactly the state it holds
// (missing keys at their defaults, unknown keys ignored); a damaged one never
// fails: what cannot be read comes from the starting state.
class SaveDataReader {
public:
    static SaveReadResult Read(std::string_view text, const AllSaveDatas& startingState);
};

}  // namespace Game
