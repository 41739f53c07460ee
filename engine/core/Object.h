#pragma once
#include <memory>
#include <unordered_map>

namespace Engine {

class Object;

// Shared with every Ref to an object; `target` becomes null when the object is
// freed, so a handle can tell a dead object from a live one.
struct Lifeline {
    Object* target = nullptr;
};

namespace Detail {

// While an object tree is cloned, references into the original tree are
// redirected to the matching clones (old lifeline -> new lifeline).
using CloneMap = std::unordered_map<const Lifeline*, std::shared_ptr<Lifeline>>;
inline thread_local const CloneMap* activeCloneMap = nullptr;

inline std::shared_ptr<Lifeline> RemapLifeline(const std::shared_ptr<Lifeline>& line) {
    if (activeCloneMap == nullptr || !line) return line;
    auto it = activeCloneMap->find(line.get());
    return it == activeCloneMap->end() ? line : it->second;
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
    Object() : lifeline_(std::make_shared<Lifeline>()) { lifeline_->target = this; }
    // A copy is a new object; during a clone it takes over the lifeline
    // prepared for it, so references to the original now reach the copy.
    Object(const Object& other) {
        if (Detail::activeCloneMap != nullptr) {
            auto it = Detail::activeCloneMap->find(other.lifeline_.get());
            if (it != Detail::activeCloneMap->end()) lifeline_ = it->second;
        }
        if (!lifeline_) lifeline_ = std::make_shared<Lifeline>();
        lifeline_->target = this;
    }
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { lifeline_->target = nullptr; }

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

private:
    std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace Engine
