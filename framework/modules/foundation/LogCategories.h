#pragma once
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora::FilteredLogger {

// Log categories of a calling function, from its compiler-given signature
// ("std::string Lumora::Assets::AssetsService::Load(int)"): the return type,
// parameters, template arguments and lambda suffixes are dropped, and the
// result is every namespace prefix, "Ns.Class" and "Ns.Class.Method". A
// caller outside any namespace gives its class name alone; a free function
// without a class gives none. C++ does not tell an enclosing class from a
// namespace, so for a nested class the outer class counts as a namespace.
class LogCategories {
public:
    // "Lumora.Assets.AssetsService.Load", or empty when there is no class.
    static std::string QualifiedMethodName(std::string_view signature);
    static std::vector<std::string> FromSignature(std::string_view signature);
    // Cached per calling function and thread; callers inside the logger
    // itself (Lumora.Log, Lumora.FilteredLogger.Logger) give none.
    static const std::vector<std::string>& ForCaller(const std::source_location& caller);
};

}  // namespace Lumora::FilteredLogger
