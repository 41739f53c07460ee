#pragma once
#include <algorithm>
#include <cstddef>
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

    void Add(T item) { Append() = std::move(item); }
    // A new last item to fill in. The shed items are kept as spares and come
    // back here with their storage, so a full list takes no new memory.
    T& Append() {
        if (capacity > 0 && Count() + 1 > capacity + removeOverlap && removeOverlap > 0) {
            for (std::int32_t i = 0; i < removeOverlap; ++i) spare.push_back(std::move(list[static_cast<std::size_t>(i)]));
            list.erase(list.begin(), list.begin() + removeOverlap);
        }
        if (spare.empty()) {
            list.emplace_back();
        } else {
            list.push_back(std::move(spare.back()));
            spare.pop_back();
        }
        return list.back();
    }
    // Makes the items of a full list ahead, each readied by `ready`, so that
    // filling the list takes no new memory either. Unbounded lists make none.
    template <class Ready>
    void MakeSpares(Ready ready) {
        if (capacity <= 0) return;
        const auto full = static_cast<std::size_t>(capacity) + static_cast<std::size_t>(std::max(removeOverlap, 0));
        list.reserve(full);
        spare.reserve(full);
        while (list.size() + spare.size() < full) ready(spare.emplace_back());
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(list.size()); }
    void Clear() { list.clear(); }
    const T& operator[](std::int32_t index) const { return list[static_cast<std::size_t>(index)]; }

    std::int32_t capacity;
    std::int32_t removeOverlap;
    std::vector<T> list;

private:
    std::vector<T> spare;
};

}  // namespace Lumora::TesterGUI::Output
