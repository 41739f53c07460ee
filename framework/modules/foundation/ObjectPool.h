/*
 * Carries out the creation, destruction and return hooks of BaseObjectPool through functions the
 * caller supplies. An empty destructor or resetter makes its hook do nothing.
 */
#pragma once
#include <functional>
#include <type_traits>

#include "framework/modules/foundation/BaseObjectPool.h"

namespace Lumora {

// A pool over plain values (or shared objects) with optional creator,
// destructor and resetter functions.
template <class T>
class ObjectPool : public BaseObjectPool<T> {
public:
    ObjectPool(std::function<T()> creator, std::function<void(T&)> destructor, std::function<void(T&)> resetter = {},
               std::int32_t initialSize = 0)
        : elementCreator(std::move(creator)), elementDestructor(std::move(destructor)), elementResetter(std::move(resetter)) {
        // Comes after the three functions are set. Virtual calls made during construction reach
        // this class's CreateElement, not an override in a derived class.
        if (initialSize > 0) this->Populate(initialSize);
    }

    std::function<T()> elementCreator;
    std::function<void(T&)> elementDestructor;
    std::function<void(T&)> elementResetter;

protected:
    T CreateElement() override {
        if (elementCreator) return elementCreator();
        // Without a creator, a pool of int yields 0 and a pool of shared_ptr yields null. A type
        // with no default constructor still compiles and throws here instead.
        if constexpr (std::is_default_constructible_v<T>) return T{};
        else throw std::logic_error("ObjectPool has no element creator");
    }
    void DestroyElement(T& element) override {
        if (elementDestructor) elementDestructor(element);
    }
    void OnObjectReturned(T& element) override {
        if (elementResetter) elementResetter(element);
    }
};

}  // namespace Lumora
