/*
 * Turns stored customisation text into one record per area, salvaging what it can. Read parses the
 * text, then takes the areas one at a time, so a failure in one does not stop the others. The
 * result starts with default records, and an area overwrites its own only after passing its
 * checks. Problems gather in one string as they are found.
 */
#include "game/core/customization/CustomizationStoreReader.h"

#include "engine/json/JsonText.h"
#include "engine/json/RecordJson.h"

namespace Game {
namespace {

void NoteCustomizeProblem(std::string& problems, const std::string& what) {
    if (!problems.empty()) problems += "; ";
    problems += what;
}

// A short list is padded with locked tiles; tile 0 is always free.
bool PadCustomizeTiles(std::vector<std::int32_t>& tiles) {
    // An empty list becomes 1, 0, 0 and so on, while {1, 1} keeps both entries and gains only
    // zeros. A longer list is not cut.
    if (tiles.size() >= CustomizationData::TileCount) return false;
    const bool empty = tiles.empty();
    tiles.resize(CustomizationData::TileCount, 0);
    if (empty) tiles[0] = 1;
    return true;
}

bool CustomizeIndexFits(std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < CustomizationData::TileCount;
}

}  // namespace

CustomizationStoreReader::Result CustomizationStoreReader::Read(std::string_view text) {
    Result result;
    Engine::Json::Tree tree;
    if (auto parsed = Engine::Json::Parse(text, tree); !parsed) {
        result.problems = "does not parse: " + parsed.error;
        return result;
    }
    const auto areas = tree.is_object() ? tree.find("customizationAreasDatas") : tree.end();
    if (!tree.is_object() || areas == tree.end() || !areas->is_array()) {
        result.problems = "no list of areas";
        return result;
    }
    for (std::size_t i = 0; i < CustomizationData::AreaCount; ++i) {
        const std::string area = "area " + std::to_string(i);
        if (i >= areas->size()) {
            NoteCustomizeProblem(result.problems, area + " missing");
            continue;
        }
        CustomizationAreasData read;
        // The element goes back to text because FromJson is given text here. The record is new on
        // each pass, so a half-filled one is dropped on failure.
        if (auto fits = Engine::Json::FromJson(Engine::Json::Dump((*areas)[i]), read); !fits) {
            NoteCustomizeProblem(result.problems, area + ": " + fits.error);
            continue;
        }
        if (!CustomizeIndexFits(read.appliedFloor) || !CustomizeIndexFits(read.appliedWall)) {
            NoteCustomizeProblem(result.problems, area + ": applied tile outside 0-7");
            continue;
        }
        if (PadCustomizeTiles(read.unlockedFloors)) NoteCustomizeProblem(result.problems, area + ": short floor list");
        if (PadCustomizeTiles(read.unlockedWalls)) NoteCustomizeProblem(result.problems, area + ": short wall list");
        result.data.customizationAreasDatas[i] = std::move(read);
    }
    return result;
}

}  // namespace Game
