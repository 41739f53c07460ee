#pragma once
#include <concepts>
#include <cstdint>
#include <limits>

namespace Game {

// Counts the game keeps across launches (customers served, kiosk orders,
// items made, stock) only ever grow by small steps from a stored value. At
// the top of their type they stay there: a count that wrapped to a negative
// number would be saved, read back as 0 and lose all the progress behind it.
class StoredCount {
public:
    // counter + by, held at the type's maximum; a negative step lowers it
    // down to the type's minimum, never past it.
    template <std::signed_integral T>
    static T Plus(T counter, T by) {
        if (by > 0 && counter > std::numeric_limits<T>::max() - by) return std::numeric_limits<T>::max();
        if (by < 0 && counter < std::numeric_limits<T>::min() - by) return std::numeric_limits<T>::min();
        return static_cast<T>(counter + by);
    }

    template <std::signed_integral T>
    static void Increase(T& counter, T by = 1) {
        counter = Plus(counter, by);
    }

    // The sum of several 32-bit counts, held at the maximum.
    template <std::same_as<std::int32_t>... T>
    static std::int32_t Sum(T... counts) {
        std::int32_t total = 0;
        ((total = Plus(total, counts)), ...);
        return total;
    }
};

}  // namespace Game
