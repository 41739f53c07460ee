#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine::Detail {

// The components of an object that are a T at this moment, in order, so the
// caller may run them while they add or remove components. The usual few are
// kept on the stack, so taking one allocates nothing.
template <class T>
class ComponentSnapshot {
public:
    explicit ComponentSnapshot(const GameObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            auto* item = ComponentCast<T>(&object.GetComponentAt(i));
            if (item == nullptr) continue;
            if (fewCount_ < few_.size()) few_[fewCount_++] = item;
            else more_.push_back(item);
        }
    }
    std::size_t size() const { return fewCount_ + more_.size(); }
    T* operator[](std::size_t i) const { return i < fewCount_ ? few_[i] : more_[i - fewCount_]; }

private:
    std::array<T*, 8> few_{};
    std::size_t fewCount_ = 0;
    std::vector<T*> more_;
};

}  // namespace Engine::Detail
