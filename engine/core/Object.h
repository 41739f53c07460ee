#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/BlockRecycler.h"

namespace Engine {

class Object;

// Shared with every Ref to an object; `target` becomes null when the object is
// freed, so a handle can tell a dead object from a live one.
struct Lifeline {
    Object* target = nullptr;
};

namespace Detail {

// A lifeline for a new object, in recycled memory.
inline std::shared_ptr<Lifeline> MakeLifeline() { return std::allocate_shared<Lifeline>(RecyclingAllocator<Lifeline>()); }

// While an object tree is cloned, references into the original tree are
// redirected to the matching clones (old lifeline -> new lifeline). A sorted
// list the world keeps between clones, so a clone allocates no lookup table.
class CloneMap {
public:
    void Clear() { entries_.clear(); }
    void Add(const Lifeline* from, std::shared_ptr<Lifeline> to) { entries_.emplace_back(from, std::move(to)); }
    // Call once every entry is added, before Find.
    void Seal() {
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    }
    const std::shared_ptr<Lifeline>* Find(const Lifeline* from) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), from,
                                   [](const Entry& e, const Lifeline* key) { return e.first < key; });
        return it != entries_.end() && it->first == from ? &it->second : nullptr;
    }

private:
    using Entry = std::pair<const Lifeline*, std::shared_ptr<Lifeline>>;
    std::vector<Entry, RecyclingAllocator<Entry>> entries_;
};
inline thread_local const CloneMap* activeCloneMap = nullptr;

inline std::shared_ptr<Lifeline> RemapLifeline(const std::shared_ptr<Lifeline>& line) {
    if (activeCloneMap == nullptr || !line) return line;
    const std::shared_ptr<Lifeline>* clone = activeCloneMap->Find(line.get());
    return clone == nullptr ? line : *clone;
}

// Sets the clone map for the current thread for the scope of one clone.
class CloneScope {
public:
    explicit CloneScope(const CloneMap& map) : previous_(activeCloneMap) { activeCloneMap = &map; }
    ~CloneScope() { activeCloneMap = previous_; }
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

private:
    const CloneMap* previous_;
};

}  // namespace Detail

// Base of everything a Ref can point to (game objects and components).
class Object {
public:
    Object() : lifeline_(Detail::MakeLifeline()) { lifeline_->target = this; }
    // A copy is a new object; during a clone it takes over the lifeline
    // prepared for it, so references to the original now reach the copy.
    Object(const Object& other) {
        if (Detail::activeCloneMap != nullptr) {
            if (const auto* clone = Detail::activeCloneMap->Find(other.lifeline_.get())) lifeline_ = *clone;
        }
        if (!lifeline_) lifeline_ = Detail::MakeLifeline();
        lifeline_->target = this;
    }
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { lifeline_->target = nullptr; }

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

    // Objects come and go all game long; their memory is recycled. A Ref
    // never sees a reused block: each object has its own lifeline.
    static void* operator new(std::size_t bytes) { return Detail::RecycledAllocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { Detail::RecycledFree(block, bytes); }

private:
    std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace Engine
