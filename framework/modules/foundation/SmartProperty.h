#pragma once
#include <memory>
#include <utility>

#include "engine/core/Event.h"

namespace Lumora {

template <class T>
class IReadonlySmartProperty {
public:
    virtual ~IReadonlySmartProperty() = default;
    virtual const T& Value() const = 0;
    virtual Engine::Event<const T&>& ValueChanged() = 0;
};

template <class T>
class ISmartProperty : public IReadonlySmartProperty<T> {
public:
    virtual void SetValue(T value) = 0;
    virtual Engine::Event<const T&, const T&>& ValueChangedFrom() = 0;
};

// An observable value. Setting an equal value does nothing; a different value
// is stored, then the hook runs, then ValueChanged, ValueChangedFrom and
// SmartPropertyValueChanged fire in that order.
template <class T>
class SmartProperty : public ISmartProperty<T> {
public:
    SmartProperty() = default;
    explicit SmartProperty(T value) : storedValue(std::move(value)) {}
    // Copies carry the value, never the subscribers.
    SmartProperty(const SmartProperty& other) : storedValue(other.storedValue) {}
    SmartProperty& operator=(const SmartProperty&) = delete;

    const T& Value() const override { return storedValue; }
    void SetValue(T value) override {
        if (value == storedValue) return;
        T previous = std::exchange(storedValue, std::move(value));
        SendUpdateEvent(previous);
    }

    // Stores a different value without events; answers whether it changed.
    bool Update(T value) {
        if (value == storedValue) return false;
        storedValue = std::move(value);
        return true;
    }
    // Like Update from another property; derived leaves may copy their own
    // metadata as well.
    virtual bool UpdateFrom(const SmartProperty& other) { return Update(other.storedValue); }

    // Raises the events of a change made earlier with Update.
    void SendUpdateEvent(const T& previous) {
        ValueChange();
        const T current = storedValue;
        valueChanged_.Invoke(current);
        valueChangedFrom_.Invoke(current, previous);
        smartPropertyValueChanged_.Invoke(*this);
    }

    virtual std::shared_ptr<SmartProperty> Clone() const { return std::make_shared<SmartProperty>(*this); }

    Engine::Event<const T&>& ValueChanged() override { return valueChanged_; }
    Engine::Event<const T&, const T&>& ValueChangedFrom() override { return valueChangedFrom_; }
    Engine::Event<SmartProperty&>& SmartPropertyValueChanged() { return smartPropertyValueChanged_; }

    explicit operator const T&() const { return storedValue; }

protected:
    virtual void ValueChange() {}

    T storedValue{};

private:
    Engine::Event<const T&> valueChanged_;
    Engine::Event<const T&, const T&> valueChangedFrom_;
    Engine::Event<SmartProperty&> smartPropertyValueChanged_;
};

}  // namespace Lumora
