#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace Lumora::TesterGUI::Output {

// A growable list that sheds its oldest items in chunks: once it holds more
// than capacity + removeOverlap items, the oldest removeOverlap go at once,
// so the front is moved once per chunk. A capacity of 0 or less is unbounded.
template <typename T>
class LimitedList {
public:
    LimitedList(std::int32_t capacity, std::int32_t removeOverlap) : capacity(capacity), removeOverlap(removeOverlap) {}
    virtual ~LimitedList() = default;

    void Add(T item) {
        list.push_back(std::move(item));
        if (capacity > 0 && Count() > capacity + removeOverlap && removeOverlap > 0)
            list.erase(list.begin(), list.begin() + removeOverlap);
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(list.size()); }
    void Clear() { list.clear(); }
    const T& operator[](std::int32_t index) const { return list[static_cast<std::size_t>(index)]; }

    std::int32_t capacity;
    std::int32_t removeOverlap;
    std::vector<T> list;
};

}  // namespace Lumora::TesterGUI::Output
