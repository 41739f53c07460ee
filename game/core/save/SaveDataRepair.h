#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/AllSaveDatas.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace Game {

// Mends a loaded save so a damaged text cannot break the readers: upgrade
// levels are kept within 0 to the starting state's maximum, lists shorter than
// the starting state's are completed from it, and time texts that do not read
// as a date-time are emptied. A save written by the game itself passes
// through unchanged.
class SaveDataRepair {
public:
    // Appends the starting state's missing tail to every shorter list, also
    // inside list elements present in both. Returns the number of lists padded.
    template <class T>
    static std::size_t PadShortLists(T& loaded, const T& starting);

    // Clamps every upgrade level to 0 to `maxLevel` of the starting state's
    // record at the same place (a huge level would stall the formulas).
    // Returns one line per clamp: where, and from what to what.
    template <class T>
    static std::vector<std::string> ClampLevels(T& loaded, const T& starting);

    // Sets every negative running count (customers served, items made and
    // bought, stock, videos watched) to 0: a count of an earlier build that
    // wrapped past its maximum reads as none rather than as a debt. Hire and
    // unlock counts are left to their areas, which clamp them on use.
    // Returns the paths of the counts set.
    static std::vector<std::string> ClampNegativeCounts(AllSaveDatas& save);

    // Empties every time text that is neither empty nor a round-trip
    // date-time. Returns the number of texts emptied.
    static std::size_t ClearUnreadableTimes(AllSaveDatas& save);

    static bool IsReadableTime(const std::string& text);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class E>
    struct IsVector<std::vector<E>> : std::true_type {};

    template <class T>
    static void ClampLevelsAt(T& loaded, const T& starting, const std::string& path, std::vector<std::string>& out);
};

template <class T>
std::vector<std::string> SaveDataRepair::ClampLevels(T& loaded, const T& starting) {
    std::vector<std::string> clamps;
    ClampLevelsAt(loaded, starting, std::string(), clamps);
    return clamps;
}

template <class T>
void SaveDataRepair::ClampLevelsAt(T& loaded, const T& starting, const std::string& path,
                                   std::vector<std::string>& out) {
    if constexpr (std::is_same_v<T, UpgradeDatas>) {
        const std::int32_t top = starting.maxLevel > 0 ? starting.maxLevel : 0;
        const std::int32_t level = loaded.level;
        if (level >= 0 && level <= top) return;
        loaded.level = level < 0 ? 0 : top;
        out.push_back(path + ".level " + std::to_string(level) + " clamped to " + std::to_string(loaded.level));
    } else {
        Engine::ForEachField<T>([&](const auto& field) {
            using Member = typename std::decay_t<decltype(field)>::Type;
            const std::string at = path.empty() ? std::string(field.name) : path + "." + std::string(field.name);
            if constexpr (IsVector<Member>::value) {
                if constexpr (Engine::HasFields<typename Member::value_type>) {
                    auto& mine = field.Of(loaded);
                    const auto& theirs = field.Of(starting);
                    for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
                        ClampLevelsAt(mine[i], theirs[i], at + "[" + std::to_string(i) + "]", out);
                }
            } else if constexpr (Engine::HasFields<Member>) {
                ClampLevelsAt(field.Of(loaded), field.Of(starting), at, out);
            }
        });
    }
}

template <class T>
std::size_t SaveDataRepair::PadShortLists(T& loaded, const T& starting) {
    std::size_t padded = 0;
    Engine::ForEachField<T>([&](const auto& field) {
        using Member = typename std::decay_t<decltype(field)>::Type;
        auto& mine = field.Of(loaded);
        const auto& theirs = field.Of(starting);
        if constexpr (IsVector<Member>::value) {
            using Element = typename Member::value_type;
            if constexpr (Engine::HasFields<Element>) {
                const std::size_t common = mine.size() < theirs.size() ? mine.size() : theirs.size();
                for (std::size_t i = 0; i < common; ++i) padded += PadShortLists(mine[i], theirs[i]);
            }
            if (mine.size() < theirs.size()) {
                mine.insert(mine.end(), theirs.begin() + static_cast<std::ptrdiff_t>(mine.size()), theirs.end());
                ++padded;
            }
        } else if constexpr (Engine::HasFields<Member>) {
            padded += PadShortLists(mine, theirs);
        }
    });
    return padded;
}

}  // namespace Game
