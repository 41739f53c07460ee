#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace Lumora::Utility {

// A min-priority queue keyed by a float: the lowest priority comes out first,
// the earliest enqueued among equal priorities. Items are unique (ordered by
// operator<) and can be found, re-prioritised and removed. Not thread-safe:
// LockedPriorityQueue is.
template <class T>
class PriorityQueue {
public:
    int Count() const { return static_cast<int>(order_.size()); }
    bool Empty() const { return order_.empty(); }
    bool Contains(const T& item) const { return index_.contains(item); }

    // An item already queued keeps its place and only changes priority.
    void Enqueue(T item, float priority) {
        if (auto it = index_.find(item); it != index_.end()) {
            UpdatePriority(item, priority);
            return;
        }
        auto node = order_.insert({priority, next_++, item}).first;
        index_.emplace(std::move(item), node);
    }
    // Throws std::out_of_range when empty.
    T Dequeue() {
        if (order_.empty()) throw std::out_of_range("PriorityQueue is empty");
        T item = std::get<2>(*order_.begin());
        index_.erase(item);
        order_.erase(order_.begin());
        return item;
    }
    const T& First() const {
        if (order_.empty()) throw std::out_of_range("PriorityQueue is empty");
        return std::get<2>(*order_.begin());
    }
    std::optional<float> Priority(const T& item) const {
        auto it = index_.find(item);
        if (it == index_.end()) return std::nullopt;
        return std::get<0>(*it->second);
    }
    // False when the item is not queued. Among equal priorities it keeps its first enqueue time.
    bool UpdatePriority(const T& item, float priority) {
        auto it = index_.find(item);
        if (it == index_.end()) return false;
        const std::uint64_t sequence = std::get<1>(*it->second);
        order_.erase(it->second);
        it->second = order_.insert({priority, sequence, item}).first;
        return true;
    }
    bool Remove(const T& item) {
        auto it = index_.find(item);
        if (it == index_.end()) return false;
        order_.erase(it->second);
        index_.erase(it);
        return true;
    }
    void Clear() {
        order_.clear();
        index_.clear();
    }
    // The items in the order they would come out.
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& node : order_) visit(std::get<2>(node), std::get<0>(node));
    }
    std::vector<T> Items() const {
        std::vector<T> items;
        items.reserve(order_.size());
        for (const auto& node : order_) items.push_back(std::get<2>(node));
        return items;
    }

private:
    using Node = std::tuple<float, std::uint64_t, T>;
    struct NodeOrder {
        bool operator()(const Node& a, const Node& b) const {
            if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
            return std::get<1>(a) < std::get<1>(b);
        }
    };
    std::set<Node, NodeOrder> order_;
    std::map<T, typename std::set<Node, NodeOrder>::iterator> index_;
    std::uint64_t next_ = 0;
};

}  // namespace Lumora::Utility
