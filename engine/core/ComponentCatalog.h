#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldSystem.h"
#include "engine/text/Convert.h"

namespace Engine {

// What a tool may show and change of a component, since C++ has no run-time
// reflection: per component class its simple name, its public fields and its
// public methods, registered explicitly (`world.GetSystem<ComponentCatalog>()`).
// Every listing ends with the two methods of the Component base that stop the
// component's routines and cancel its delayed calls. The engine's own
// inspectable components register themselves when the system is made.
class ComponentCatalog final : public WorldSystem {
public:
    enum class FieldKind { Float, Int, Bool, Other };
    struct Range {
        float min = 0.0f;
        float max = 1.0f;
    };
    struct Field {
        std::string name;
        FieldKind kind = FieldKind::Other;
        std::optional<Range> range;
        // Float, Int and Bool (0 or 1); null for Other.
        std::function<double(const Component&)> number;
        std::function<std::string(const Component&)> text;
        // Null for a field that cannot be written.
        std::function<void(Component&, double)> set;
    };
    struct Method {
        std::string name;
        int parameterCount = 0;
        bool returnsValue = false;
        // The base's routine stop and delayed-call cancel.
        bool engineProvided = false;
        // Only for a method without parameters or result.
        std::function<void(Component&)> invoke;
    };
    struct Listing {
        std::string simpleName;
        std::vector<Field> fields;    // the class's, then its registered bases'
        std::vector<Method> methods;  // the same, then the Component base's
    };

    static constexpr const char* StopRoutinesMethod = "StopAllRoutines";
    static constexpr const char* CancelDelayedCallsMethod = "CancelInvoke";

    template <class T>
    class Builder {
    public:
        // A float, integer or bool read and written through the accessors.
        template <class Get, class Set>
        Builder& Value(std::string name, Get get, Set set, std::optional<Range> range = {});
        // A read-only value of any other kind, shown as text.
        template <class Text>
        Builder& Other(std::string name, Text text);
        template <class R, class... A>
        Builder& Method(std::string name, R (T::*method)(A...));
        template <class R, class... A>
        Builder& Method(std::string name, R (T::*method)(A...) const);
        // Appends the entries of an already registered base class.
        template <class B>
        Builder& Base();

    private:
        friend class ComponentCatalog;
        Builder(ComponentCatalog& owner, Listing& listing) : owner_(owner), listing_(listing) {}
        template <class R, class... A, class Call>
        Builder& AddMethod(std::string name, Call call);
        ComponentCatalog& owner_;
        Listing& listing_;
    };

    explicit ComponentCatalog(World& world);

    // Starts (or replaces) the listing of T.
    template <class T>
    Builder<T> Register();
    // The listing of the component's own class; a class never registered
    // lists its simple name and the base's methods only.
    const Listing& Describe(const Component& component);

    // "Game::Kitchen::Oven" -> "Oven".
    static std::string SimpleName(std::string_view qualifiedName);
    // A value's text as the fields show it: "True"/"False", shortest round trip, digits.
    static std::string NumberText(bool value);
    static std::string NumberText(float value);
    static std::string NumberText(double value);
    template <class I>
        requires std::is_integral_v<I>
    static std::string NumberText(I value) {
        return std::to_string(value);
    }

private:
    Listing& Fresh(std::type_index type, std::string simpleName);
    void AppendBaseMethods(Listing& listing) const;

    std::map<std::type_index, Listing> listings_;
};

// --- templates -------------------------------------------------------------

template <class T>
ComponentCatalog::Builder<T> ComponentCatalog::Register() {
    static_assert(std::is_base_of_v<Component, T>, "ComponentCatalog: T must be a component");
    const std::string qualified = Detail::ComponentTypeOf<T>().name;
    return Builder<T>(*this, Fresh(std::type_index(typeid(T)), SimpleName(qualified)));
}

template <class T>
template <class Get, class Set>
ComponentCatalog::Builder<T>& ComponentCatalog::Builder<T>::Value(std::string name, Get get, Set set, std::optional<Range> range) {
    using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
    static_assert(std::is_arithmetic_v<V>, "ComponentCatalog: Value takes a float, integer or bool");
    Field field;
    field.name = std::move(name);
    field.kind = std::is_same_v<V, bool> ? FieldKind::Bool
                 : std::is_floating_point_v<V> ? FieldKind::Float
                                               : FieldKind::Int;
    field.range = range;
    field.number = [get](const Component& c) { return static_cast<double>(std::invoke(get, static_cast<const T&>(c))); };
    field.text = [get](const Component& c) { return ComponentCatalog::NumberText(std::invoke(get, static_cast<const T&>(c))); };
    field.set = [set](Component& c, double value) {
        if constexpr (std::is_same_v<V, bool>) std::invoke(set, static_cast<T&>(c), value != 0.0);
        else if constexpr (std::is_floating_point_v<V>) std::invoke(set, static_cast<T&>(c), static_cast<V>(value));
        else if constexpr (sizeof(V) <= 4) std::invoke(set, static_cast<T&>(c), static_cast<V>(TextFormat::SaturatingToInt32(value)));
        else std::invoke(set, static_cast<T&>(c), static_cast<V>(TextFormat::SaturatingToInt64(value)));
    };
    listing_.fields.push_back(std::move(field));
    return *this;
}

template <class T>
template <class Text>
ComponentCatalog::Builder<T>& ComponentCatalog::Builder<T>::Other(std::string name, Text text) {
    Field field;
    field.name = std::move(name);
    field.text = [text](const Component& c) { return std::string(std::invoke(text, static_cast<const T&>(c))); };
    listing_.fields.push_back(std::move(field));
    return *this;
}

template <class T>
template <class R, class... A>
ComponentCatalog::Builder<T>& ComponentCatalog::Builder<T>::Method(std::string name, R (T::*method)(A...)) {
    return AddMethod<R, A...>(std::move(name), method);
}

template <class T>
template <class R, class... A>
ComponentCatalog::Builder<T>& ComponentCatalog::Builder<T>::Method(std::string name, R (T::*method)(A...) const) {
    return AddMethod<R, A...>(std::move(name), method);
}

template <class T>
template <class R, class... A, class Call>
ComponentCatalog::Builder<T>& ComponentCatalog::Builder<T>::AddMethod(std::string name, Call call) {
    ComponentCatalog::Method entry;
    entry.name = std::move(name);
    entry.parameterCount = static_cast<int>(sizeof...(A));
    entry.returnsValue = !std::is_void_v<R>;
    if constexpr (sizeof...(A) == 0 && std::is_void_v<R>)
        entry.invoke = [call](Component& c) { (static_cast<T&>(c).*call)(); };
    // The base's two come last, after every registered class's own.
    auto& methods = listing_.methods;
    auto at = methods.begin();
    while (at != methods.end() && !at->engineProvided) ++at;
    methods.insert(at, std::move(entry));
    return *this;
}

template <class T>
template <class B>
ComponentCatalog::Builder<T>& ComponentCatalog::Builder<T>::Base() {
    const Listing& base = owner_.listings_.at(std::type_index(typeid(B)));
    listing_.fields.insert(listing_.fields.end(), base.fields.begin(), base.fields.end());
    auto& methods = listing_.methods;
    auto at = methods.begin();
    while (at != methods.end() && !at->engineProvided) ++at;
    for (const auto& method : base.methods)
        if (!method.engineProvided) at = std::next(methods.insert(at, method));
    return *this;
}

}  // namespace Engine
