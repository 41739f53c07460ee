#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/AllSaveDatas.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace Game {

// Mends a loaded save so a damaged text cannot break the readers: lists
// shorter than the starting state's are completed from it, and time texts
// that do not read as a date-time are emptied. A save written by the game
// itself is never shorter, so a valid save passes through unchanged.
class SaveDataRepair {
public:
    // Appends the starting state's missing tail to every shorter list, also
    // inside list elements present in both. Returns the number of lists padded.
    template <class T>
    static std::size_t PadShortLists(T& loaded, const T& starting);

    // Empties every time text that is neither empty nor a round-trip
    // date-time. Returns the number of texts emptied.
    static std::size_t ClearUnreadableTimes(AllSaveDatas& save);

    static bool IsReadableTime(const std::string& text);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class E>
    struct IsVector<std::vector<E>> : std::true_type {};
};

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
