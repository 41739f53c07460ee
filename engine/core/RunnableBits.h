#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// One bit per entry of a frame list: whether the entry is enabled and
// started. Most entries of a grown scene are idle (pooled, inactive), so the
// frame finds the few set bits a word at a time instead of a byte per entry.
class RunnableBits {
public:
    std::size_t size() const { return size_; }

    void PushBack(bool on) {
        if (size_ % 64 == 0) words_.push_back(0);
        ++size_;
        Set(size_ - 1, on);
    }

    void Set(std::size_t i, bool on) {
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if (on)
            words_[i / 64] |= bit;
        else
            words_[i / 64] &= ~bit;
    }

    bool Get(std::size_t i) const { return (words_[i / 64] >> (i % 64)) & 1u; }

    // The first set entry at or after `from` and before `end`, or `end`. It
    // reads the bits as they are now, so an entry switched on or off by an
    // earlier entry's hook is seen as a byte per entry would have shown it.
    std::size_t NextSet(std::size_t from, std::size_t end) const {
        while (from < end) {
            const std::size_t word = from / 64;
            const std::uint64_t bits = words_[word] >> (from % 64);
            if (bits != 0) {
                const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(bits));
                return at < end ? at : end;
            }
            from = (word + 1) * 64;
        }
        return end;
    }

    // Keeps the first `n` entries.
    void Resize(std::size_t n) {
        size_ = n;
        words_.resize((n + 63) / 64);
        if (n % 64 != 0) words_.back() &= (std::uint64_t{1} << (n % 64)) - 1;
    }

private:
    std::vector<std::uint64_t> words_;
    std::size_t size_ = 0;
};

}  // namespace Engine
