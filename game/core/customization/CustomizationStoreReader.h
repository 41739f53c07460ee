#pragma once
#include "game/core/customization/CustomizationData.h"

#include <string>
#include <string_view>

namespace Game {

// Reads a stored "CustomizeData" text. A damaged text keeps what reads
// correctly: a good area keeps its choices, a bad one gets the new record,
// a short tile list is padded with locked tiles.
class CustomizationStoreReader {
public:
    struct Result {
        CustomizationData data;
        // Empty when the text was sound; otherwise what was wrong.
        std::string problems;
    };
    static Result Read(std::string_view text);
};

}  // namespace Game
