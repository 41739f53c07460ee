#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Lumora::Utility {

// Text keys to values, iterated in the order the keys were added.
template <class V>
class OrderedDictionary {
public:
    using value_type = std::pair<std::string, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // False, and nothing changes, when the key is there already.
    bool TryAdd(std::string key, V value) {
        if (index_.contains(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // The value under the key, added (default, at the end) when missing.
    V& GetOrAdd(std::string_view key) {
        auto it = index_.find(key);
        if (it != index_.end()) return entries_[it->second].second;
        index_.emplace(std::string(key), entries_.size());
        return entries_.emplace_back(std::string(key), V{}).second;
    }
    const V* Find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }
    const V& at(std::string_view key) const {
        if (const V* value = Find(key)) return *value;
        throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary.");
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<value_type> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace Lumora::Utility
