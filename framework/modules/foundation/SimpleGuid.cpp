/*
 * Makes identifiers either at random or by counting up from a previous one. Only the random form
 * has shared state, a generator used under a lock.
 */
#include "framework/modules/foundation/SimpleGuid.h"

#include <mutex>
#include <random>
#include <stdexcept>

namespace Lumora::Utility {

std::string SimpleGuid::NewGuid(std::int32_t length) {
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, Chars.size() - 1);
    std::string guid;
    // Drawing a symbol changes the shared generator, so the whole loop runs under the lock.
    std::lock_guard lock(mutex);
    for (std::int32_t i = 0; i < length; ++i) guid.push_back(Chars[pick(generator)]);
    return guid;
}

std::string SimpleGuid::FirstGuid(std::int32_t length) { return std::string(length > 0 ? static_cast<std::size_t>(length) : 0, '0'); }

std::string SimpleGuid::NextGuid(std::string_view previous, std::int32_t maxLength) {
    if (previous.empty()) return "0";
    std::string next(previous);
    // Works like a counter with carry: the rightmost symbol that is not 'z' moves up one and those
    // after it restart at '0', so "A9z" gives "AA0".
    for (std::size_t i = next.size(); i-- > 0;) {
        const std::size_t at = Chars.find(next[i]);
        if (next[i] != 'z') {
            // A symbol outside the alphabet counts as the lowest one.
            next[i] = at == std::string_view::npos ? Chars[1] : Chars[at + 1];
            for (std::size_t j = i + 1; j < next.size(); ++j) next[j] = '0';
            return next;
        }
    }
    if (maxLength >= 1 && static_cast<std::int32_t>(previous.size()) >= maxLength)
        throw std::length_error("Unable to create next guid within provided length.");
    // Every symbol was 'z', so the text grows by one: "zz" gives "000".
    return std::string(previous.size() + 1, '0');
}

std::string SimpleGuid::NextGuidOfLength(std::string_view previous, std::int32_t length) {
    // A shorter text is not advanced: "zz" with length 4 gives "0000".
    if (previous.empty() || static_cast<std::int32_t>(previous.size()) < length) return FirstGuid(length);
    return NextGuid(previous, length);
}

}  // namespace Lumora::Utility
