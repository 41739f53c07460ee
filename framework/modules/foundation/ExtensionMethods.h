/*
 * Small generic helpers for vectors and for the component tree: ordering by dependency, removing
 * duplicates, random picks and shuffles, and a search down the children. They keep no state of
 * their own; the random helpers draw from the generator passed in, so the caller controls the
 * sequence. The list searches are linear and need just equality from the element or key type, at
 * the price of quadratic time on long lists.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"

namespace Lumora {

class ExtensionMethods {
public:
    // Depth-first, post-order: every item after its dependencies, otherwise in
    // source order. A cycle throws when asked ("Cyclic dependency found on
    // item '...'"), else the item closing it is skipped.
    template <class T, class Dependencies, class Describe>
    static std::vector<T> TopologicalSort(const std::vector<T>& source, Dependencies dependencies, bool throwOnCycle,
                                          Describe describe) {
        std::vector<T> sorted;
        std::vector<T> visited;
        auto contains = [](const std::vector<T>& list, const T& item) {
            for (const T& x : list)
                if (x == item) return true;
            return false;
        };
        std::function<void(const T&)> visit = [&](const T& item) {
            // Visited but not yet sorted means the item is still being expanded further up, which
            // is a cycle. With A needing B and B needing A, the second visit to A throws, or
            // returns so that the result is B, A.
            if (contains(visited, item)) {
                if (!contains(sorted, item) && throwOnCycle)
                    throw std::invalid_argument("Cyclic dependency found on item '" + describe(item) + "'");
                return;
            }
            visited.push_back(item);
            for (const T& dependency : dependencies(item)) visit(dependency);
            // Added after its dependencies have been visited, which puts them in front of it.
            sorted.push_back(item);
        };
        for (const T& item : source) visit(item);
        return sorted;
    }

    // Each element whose key was not seen before, in order.
    template <class T, class KeySelector>
    static std::vector<T> DistinctBy(const std::vector<T>& source, KeySelector keySelector) {
        std::vector<T> result;
        // The call to front() sits inside decltype and is not evaluated, so an empty source is
        // fine.
        std::vector<std::decay_t<decltype(keySelector(source.front()))>> seen;
        for (const T& item : source) {
            auto key = keySelector(item);
            bool found = false;
            for (const auto& s : seen) found = found || s == key;
            if (found) continue;
            seen.push_back(std::move(key));
            result.push_back(item);
        }
        return result;
    }

    // The first T down each branch of the object's children.
    template <class T>
    static std::vector<T*> GetFirstComponents(const Engine::Component& component) {
        std::vector<T*> found;
        CollectFirst<T>(component.transform(), found);
        return found;
    }

    template <class T>
    static const T& Last(const std::vector<T>& list) {
        // The result refers into the list, so it is valid until the list changes or dies.
        if (list.empty()) throw std::out_of_range("Last: the list is empty");
        return list.back();
    }
    template <class T>
    static const T& PickRandom(const std::vector<T>& list, Engine::Random& random) {
        if (list.empty()) throw std::out_of_range("PickRandom: the list is empty");
        // Relies on Range leaving out its upper bound; an index equal to size() would be past the
        // end.
        return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static void Shuffle(std::vector<T>& list, Engine::Random& random) {
        std::size_t n = list.size();
        while (n > 1) {
            // Fills the list from the back: with four items, k from 0 to 3 goes to slot 3, then k
            // from 0 to 2 to slot 2, then k from 0 to 1 to slot 1. An item may be swapped with
            // itself.
            const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }
    template <class T>
    static void Swap(std::vector<T>& list, std::size_t indexA, std::size_t indexB) {
        // at() checks both indices and throws std::out_of_range before anything is moved.
        std::swap(list.at(indexA), list.at(indexB));
    }
    template <class T>
    static std::vector<T> Yield(T item) {
        return {std::move(item)};
    }

private:
    template <class T>
    static void CollectFirst(const Engine::Transform& parent, std::vector<T*>& found) {
        for (int i = 0; i < parent.childCount(); ++i) {
            Engine::Transform& child = parent.GetChild(i);
            // A match ends its branch, so a T below another T is not reported. The search starts
            // at the children, so the starting object's own T is not included either.
            if (T* component = child.gameObject().template GetComponent<T>()) found.push_back(component);
            else CollectFirst<T>(child, found);
        }
    }
};

}  // namespace Lumora
