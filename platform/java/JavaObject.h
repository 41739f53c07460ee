#pragma once
#include <atomic>
#include <memory>

namespace Platform::Java {

class JavaInstance;

// Our handle on a Java object (a global reference): released once, by
// Release() or at the latest when the handle goes. The bridge counts the live
// ones so tests can prove none is left.
class JavaObject {
public:
    JavaObject() = default;
    JavaObject(JavaObject&& other) noexcept;
    JavaObject& operator=(JavaObject&& other) noexcept;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;
    ~JavaObject() { Release(); }

    bool IsNull() const { return target_ == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    const std::shared_ptr<JavaInstance>& Target() const { return target_; }
    void Release();

private:
    friend class JavaBridge;
    JavaObject(std::shared_ptr<std::atomic<int>> liveHandles, std::shared_ptr<JavaInstance> target);

    std::shared_ptr<std::atomic<int>> liveHandles_;
    std::shared_ptr<JavaInstance> target_;
};

}  // namespace Platform::Java
