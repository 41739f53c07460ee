/*
 * Keeps the items in a linked list, adding at the back and taking from the front, so removing one
 * leaves iterators and references to the others valid. Dequeue and Peek both go through Front,
 * which holds the check for an empty list. Nothing here locks.
 */
#pragma once
#include <algorithm>
#include <cstddef>
#include <list>
#include <stdexcept>

namespace Lumora {

// First in, first out, with removal from anywhere.
template <class T>
class ManagedQueue {
public:
    void Enqueue(T item) { list_.push_back(std::move(item)); }
    // The queue must not be empty (argument error otherwise).
    T Dequeue() {
        // Front throws before anything is moved, so a failed call leaves the queue unchanged.
        T front = std::move(Front());
        list_.pop_front();
        return front;
    }
    const T& Peek() const { return const_cast<ManagedQueue*>(this)->Front(); }
    // Takes out only the first equal item: removing 2 from 1, 2, 3, 2 leaves 1, 3, 2.
    bool Remove(const T& item) {
        auto it = std::find(list_.begin(), list_.end(), item);
        if (it == list_.end()) return false;
        list_.erase(it);
        return true;
    }
    template <class Predicate>
    std::size_t RemoveAllMatching(Predicate predicate) {
        return list_.remove_if(predicate);
    }
    bool Contains(const T& item) const { return std::find(list_.begin(), list_.end(), item) != list_.end(); }
    void Clear() { list_.clear(); }
    std::size_t Count() const { return list_.size(); }
    std::list<T>& List() { return list_; }
    const std::list<T>& List() const { return list_; }
    auto begin() { return list_.begin(); }
    auto end() { return list_.end(); }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    T& Front() {
        if (list_.empty()) throw std::out_of_range("ManagedQueue is empty");
        return list_.front();
    }
    std::list<T> list_;
};

}  // namespace Lumora
