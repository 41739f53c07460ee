#include "platform/java/JavaOverload.h"

#include "platform/java/JavaException.h"

namespace Platform::Java {

std::string JavaOverload::Signature(const std::string& className, const std::string& method,
                                    const std::vector<JavaValue>& arguments) {
    std::string text = className + "." + method + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ", ";
        text += JavaTypeName(arguments[i].Type());
    }
    return text + ")";
}

const JavaOverload& JavaOverload::Choose(const std::vector<JavaOverload>& overloads, const std::string& className,
                                         const std::string& method, const std::vector<JavaValue>& arguments,
                                         std::vector<JavaValue>& converted) {
    // With (long) and (double) on offer, an int costs 1 and 3, so (long) wins. With (int, long)
    // and (long, int), two ints cost 1 either way and the call is ambiguous. The reference
    // returned points into the caller's list.
    const JavaOverload* best = nullptr;
    int bestCost = -1;
    bool ambiguous = false;
    for (const JavaOverload& overload : overloads) {
        if (overload.parameters.size() != arguments.size()) continue;
        int cost = 0;
        for (std::size_t i = 0; i < arguments.size() && cost >= 0; ++i) {
            int step = arguments[i].ConversionCost(overload.parameters[i]);
            cost = step < 0 ? -1 : cost + step;
        }
        if (cost < 0) continue;
        if (best == nullptr || cost < bestCost) {
            best = &overload;
            bestCost = cost;
            // A cheaper match cancels a tie between dearer ones.
            ambiguous = false;
        } else if (cost == bestCost) {
            ambiguous = true;
        }
    }
    if (best == nullptr)
        throw JavaException(className, method,
                            "java.lang.NoSuchMethodError: no overload of " + Signature(className, method, arguments));
    if (ambiguous)
        throw JavaException(className, method, "ambiguous call " + Signature(className, method, arguments));
    converted.assign(arguments.size(), JavaValue());
    // The result needs no check, because the winner's cost already showed that each argument
    // converts.
    for (std::size_t i = 0; i < arguments.size(); ++i) arguments[i].ConvertTo(best->parameters[i], converted[i]);
    return *best;
}

}  // namespace Platform::Java
