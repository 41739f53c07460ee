/*
 * Keeps a simulated class's members as overload lists, one list per name for static and instance
 * methods and a single one for constructors. The Add functions wrap three shapes of body into the
 * one JavaOverload::Body signature, so choosing and running an overload works the same for each
 * kind. Adding an overload can move the elements of its list, so references to them don't outlast
 * it.
 */
#include "platform/java/JavaClassStandIn.h"

namespace Platform::Java {

void JavaClassStandIn::AddStatic(std::string name, std::vector<JavaType> parameters, StaticBody body) {
    statics_[std::move(name)].push_back(
        {std::move(parameters), [body = std::move(body)](JavaInstance*, const std::vector<JavaValue>& a) { return body(a); }});
}

void JavaClassStandIn::AddMethod(std::string name, std::vector<JavaType> parameters, MethodBody body) {
    // The wrapper dereferences self, so an instance overload must be run with a non-null object.
    methods_[std::move(name)].push_back({std::move(parameters), [body = std::move(body)](
                                                                    JavaInstance* self, const std::vector<JavaValue>& a) {
                                             return body(*self, a);
                                         }});
}

void JavaClassStandIn::AddConstructor(std::vector<JavaType> parameters, ConstructorBody body) {
    constructors_.push_back({std::move(parameters), [body = std::move(body)](JavaInstance*, const std::vector<JavaValue>& a) {
                                 return JavaValue(body(a));
                             }});
}

const std::vector<JavaOverload>* JavaClassStandIn::StaticMethods(const std::string& name) const {
    auto it = statics_.find(name);
    return it == statics_.end() ? nullptr : &it->second;
}

const std::vector<JavaOverload>* JavaClassStandIn::Methods(const std::string& name) const {
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : &it->second;
}

}  // namespace Platform::Java
