/*
 * Keeps the latest values in storage allocated once, overwriting the oldest when full. Add moves
 * the write position and the sample total; Slot combines the two to turn a logical index into a
 * storage position, and both the index operators and the iterator go through it. List operations
 * that would search or edit in place throw instead.
 */
#pragma once
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "framework/modules/foundation/NotImplementedException.h"

namespace Lumora::TesterGUI::Output {

// A fixed-size ring buffer read oldest first. Negative indices count back
// from the end, so -1 is the newest value once the buffer has wrapped (and
// the last slot, still default-valued, before it has). Not synchronised.
template <typename T>
class Buffer {
public:
    static constexpr const char* UntypedAddMessage =
        "Please use a typed Add (this overload takes an object and is not implemented)";

    // A negative size becomes 0. length_ is declared before buffer_ and so is initialised first,
    // which the vector's size depends on.
    explicit Buffer(int32_t size) : length_(size > 0 ? size : 0), buffer_(static_cast<size_t>(length_)) {}
    virtual ~Buffer() = default;

    void Add(const T& value) {
        // A buffer without slots drops the value entirely, so LastAddedValue stays at its default.
        if (length_ == 0) return;
        buffer_[static_cast<size_t>(writeIndex_)] = value;
        lastAddeValue_ = value;
        if (++writeIndex_ >= length_) writeIndex_ = 0;
        // Counts past the length on purpose: Slot compares the total with the length to tell
        // whether old values have been overwritten, while Count caps it.
        ++totalSamples_;
    }

    int32_t Count() const { return totalSamples_ < length_ ? totalSamples_ : length_; }
    int32_t Length() const { return length_; }
    int32_t TotalSamples() const { return totalSamples_; }
    int32_t WriteIndex() const { return writeIndex_; }
    const T& LastAddedValue() const { return lastAddeValue_; }

    const T& operator[](int32_t index) const { return buffer_[static_cast<size_t>(Slot(index))]; }
    T& operator[](int32_t index) { return buffer_[static_cast<size_t>(Slot(index))]; }

    // Only the positions are reset; the slots and the last added value keep their contents, while
    // Count and iteration see an empty buffer.
    void Clear() {
        writeIndex_ = 0;
        totalSamples_ = 0;
    }

    // The fixed-size list operations it does not carry out.
    [[noreturn]] void AddUntyped() const { throw NotImplementedException(UntypedAddMessage); }
    [[noreturn]] void Set(int32_t, const T&) const { throw NotImplementedException(); }
    [[noreturn]] bool Remove(const T&) const { throw NotImplementedException(); }
    [[noreturn]] void RemoveAt(int32_t) const { throw NotImplementedException(); }
    [[noreturn]] bool Contains(const T&) const { throw NotImplementedException(); }
    [[noreturn]] int32_t IndexOf(const T&) const { throw NotImplementedException(); }
    [[noreturn]] void Insert(int32_t, const T&) const { throw NotImplementedException(); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        // Holds a logical index, not a slot, so once the buffer has wrapped an Add during a loop
        // shifts which value the index names.
        const_iterator(const Buffer* owner, int32_t index) : owner_(owner), index_(index) {}
        reference operator*() const { return (*owner_)[index_]; }
        const_iterator& operator++() { ++index_; return *this; }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }
    private:
        const Buffer* owner_;
        int32_t index_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, Count()}; }

private:
    // Signed remainder, then one fix-up by the length either way.
    int32_t Slot(int32_t index) const {
        if (length_ == 0) throw std::out_of_range("Buffer has no slots");
        // With length 4 and 6 adds the write index is 2: index 0 maps to slot 2, the oldest, and
        // -1 to slot 1, the newest. Index -3 gives a remainder of -1, which the fix-up turns into
        // slot 3.
        int32_t slot = totalSamples_ <= length_ ? index : (index + writeIndex_) % length_;
        if (slot < 0) slot += length_;
        else if (slot >= length_) slot -= length_;
        // Reached only before the buffer has wrapped, where no remainder is taken: with length 4,
        // index 5 is fixed up to 1, but index 8 only to 4.
        if (slot < 0 || slot >= length_) throw std::out_of_range("Buffer index out of range");
        return slot;
    }

    int32_t length_;
    std::vector<T> buffer_;
    int32_t writeIndex_ = 0;
    int32_t totalSamples_ = 0;
    T lastAddeValue_{};
};

}  // namespace Lumora::TesterGUI::Output
