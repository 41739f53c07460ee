/*
 * Declares a pool contract: Get yields an element by value, Release takes one back, and signed
 * 32-bit counts describe the pool.
 */
#pragma once
#include <cstdint>

namespace Lumora {

template <class T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual T Get() = 0;
    virtual void Release(const T& element) = 0;
    virtual void Clear() = 0;
    virtual void Populate(std::int32_t size) = 0;
    virtual std::int32_t Count() const = 0;
    virtual std::int32_t Active() const = 0;
    virtual std::int32_t Inactive() const = 0;
};

}  // namespace Lumora
