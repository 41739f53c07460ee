#include "framework/modules/foundation/LogCategories.h"

#include <unordered_map>

namespace Lumora::FilteredLogger {

namespace {

// Cuts the text at the '(' that opens the last parameter list.
std::string_view WithoutParameters(std::string_view text) {
    const std::size_t close = text.rfind(')');
    if (close == std::string_view::npos) return text;
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (text[i] == ')') ++depth;
        else if (text[i] == '(' && --depth == 0) return text.substr(0, i);
    }
    return text;
}

// Drops the return type: everything up to the last blank outside brackets.
std::string_view WithoutReturnType(std::string_view text) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<' || c == '(') ++depth;
        else if ((c == '>' || c == ')') && depth > 0) --depth;
        else if (c == ' ' && depth == 0) start = i + 1;
    }
    return text.substr(start);
}

std::vector<std::string> Segments(std::string_view text) {
    std::vector<std::string> parts;
    std::string current;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>' && depth > 0) {
            --depth;
        } else if (depth > 0) {
            continue;
        } else if (c == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            parts.push_back(std::move(current));
            current.clear();
            ++i;
        } else {
            current.push_back(c);
        }
    }
    parts.push_back(std::move(current));
    std::erase_if(parts, [](const std::string& part) { return part.empty() || part.front() == '{'; });
    return parts;
}

}  // namespace

std::string LogCategories::QualifiedMethodName(std::string_view signature) {
    if (auto with = signature.find(" [with "); with != std::string_view::npos) signature = signature.substr(0, with);
    if (auto lambda = signature.find("::<lambda"); lambda != std::string_view::npos) signature = signature.substr(0, lambda);
    signature = WithoutReturnType(WithoutParameters(signature));
    const std::vector<std::string> parts = Segments(signature);
    if (parts.size() < 2) return {};
    std::string name;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) name += '.';
        name += parts[i];
    }
    return name;
}

std::vector<std::string> LogCategories::FromSignature(std::string_view signature) {
    const std::string name = QualifiedMethodName(signature);
    std::vector<std::string> categories;
    if (name.empty()) return categories;
    const std::size_t methodDot = name.rfind('.');
    const std::size_t classDot = name.rfind('.', methodDot - 1);
    if (classDot == std::string::npos) {
        categories.push_back(name.substr(0, methodDot));
        return categories;
    }
    for (std::size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 1))
        categories.push_back(name.substr(0, dot));
    categories.push_back(name);
    return categories;
}

const std::vector<std::string>& LogCategories::ForCaller(const std::source_location& caller) {
    thread_local std::unordered_map<const char*, std::vector<std::string>> cache;
    const char* signature = caller.function_name();
    if (auto it = cache.find(signature); it != cache.end()) return it->second;
    std::vector<std::string> categories = FromSignature(signature);
    if (categories.size() >= 2) {
        const std::string& owner = categories[categories.size() - 2];
        if (owner == "Lumora.Log" || owner == "Lumora.FilteredLogger.Logger") categories.clear();
    }
    return cache.emplace(signature, std::move(categories)).first->second;
}

}  // namespace Lumora::FilteredLogger
