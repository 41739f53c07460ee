/*
 * Turns the signature text a compiler records for a function into dotted log categories. The
 * signature is trimmed, a mask of equal length hides operator names, the mask gives the range of
 * the qualified name, and that range is split at "::" and joined with dots. Offsets found on the
 * mask are applied to the text, so the two must stay the same length. ForCaller keeps the finished
 * lists in a map per thread, so no lock is needed.
 */
#include "framework/modules/foundation/LogCategories.h"

#include <unordered_map>

namespace Lumora::FilteredLogger {

namespace {

bool IsSignatureNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The signature with the characters of operator names ("operator<",
// "operator()", "operator bool") replaced by letters, so brackets and
// blanks in them do not count as structure. Same length as the text.
std::string MaskSignatureOperatorNames(std::string_view text) {
    std::string mask(text);
    constexpr std::string_view keyword = "operator";
    for (std::size_t at = text.find(keyword); at != std::string_view::npos; at = text.find(keyword, at + 1)) {
        // A longer name that merely ends in the keyword, such as "my_operator", is left as it is.
        if (at > 0 && IsSignatureNameChar(text[at - 1])) continue;
        std::size_t end = at + keyword.size();
        if (end < text.size() && IsSignatureNameChar(text[end])) continue;  // "operators", "operator_x"
        if (text.substr(end, 2) == "()" || text.substr(end, 2) == "[]") {
            end += 2;
        } else if (end < text.size() && text[end] == ' ') {
            // new, delete and conversions run to their parameter list.
            int depth = 0;
            // A '(' inside template arguments does not end the name: "operator
            // std::function<void(int)>()" is masked up to the final "()".
            while (end < text.size() && !(text[end] == '(' && depth == 0)) {
                if (text[end] == '<') ++depth;
                else if (text[end] == '>' && depth > 0) --depth;
                ++end;
            }
        } else {
            while (end < text.size() && std::string_view("+-*/%^&|~!=<>,").find(text[end]) != std::string_view::npos) ++end;
        }
        for (std::size_t i = at; i < end; ++i) mask[i] = 'o';
        // The search resumes at `end`, just past the masked name.
        at = end - 1;
    }
    return mask;
}

// The position of the '(' matching the last ')' of `mask`, or npos.
std::size_t SignatureParameterListStart(std::string_view mask) {
    const std::size_t close = mask.rfind(')');
    if (close == std::string_view::npos) return std::string_view::npos;
    int depth = 0;
    // Scanning backwards and counting brackets skips nested ones: in "f(void (*)(int)) const" the
    // result is 1, the bracket after f.
    for (std::size_t i = close + 1; i-- > 0;) {
        if (mask[i] == ')') ++depth;
        else if (mask[i] == '(' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// The qualified name of the function: without its parameters, trailing
// qualifiers and return type. A function returning a function pointer is
// spelled "R (* Name(params))(params)": its name is inside the brackets.
std::pair<std::size_t, std::size_t> SignatureNameRange(std::string_view mask) {
    std::size_t begin = 0;
    std::size_t end = mask.size();
    // Each pass either finds the parameter list and stops, or peels off one returned function
    // pointer. "void (* A::f(int))(char)" first narrows to "A::f(int)", and the second pass cuts
    // that to "A::f".
    for (;;) {
        const std::size_t open = SignatureParameterListStart(mask.substr(begin, end - begin));
        if (open == std::string_view::npos) break;
        std::size_t cut = begin + open;
        std::size_t last = cut;
        while (last > begin && mask[last - 1] == ' ') --last;
        if (last > begin && mask[last - 1] == ')') {
            // The brackets before are the declarator of a returned function pointer.
            const std::size_t inner = SignatureParameterListStart(mask.substr(begin, last - begin));
            if (inner == std::string_view::npos) break;
            begin += inner + 1;
            while (begin < last && (mask[begin] == '*' || mask[begin] == '&' || mask[begin] == ' ')) ++begin;
            end = last - 1;
            continue;
        }
        end = cut;
        break;
    }
    // The return type: everything up to the last blank outside brackets.
    int depth = 0;
    std::size_t start = begin;
    // For "int A::f" the blank at 3 puts the start at 4. '*' and '&' count as well, for "int
    // *A::f", while the blank in "std::map<int, int>" is at depth 1 and is ignored.
    for (std::size_t i = begin; i < end; ++i) {
        const char c = mask[i];
        if (c == '<' || c == '(') ++depth;
        else if ((c == '>' || c == ')') && depth > 0) --depth;
        else if ((c == ' ' || c == '*' || c == '&') && depth == 0) start = i + 1;
    }
    return {start, end};
}

// "::"-separated parts outside template arguments; decisions on the mask, characters from the text.
std::vector<std::string> SignatureSegments(std::string_view text, std::string_view mask) {
    std::vector<std::string> parts;
    std::string current;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = mask[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>' && depth > 0) {
            --depth;
        } else if (depth > 0) {
            continue;
        } else if (c == ':' && i + 1 < text.size() && mask[i + 1] == ':') {
            parts.push_back(std::move(current));
            // A moved-from string has no specified content, so it is cleared before the next part
            // is collected.
            current.clear();
            ++i;
        } else {
            current.push_back(text[i]);
        }
    }
    parts.push_back(std::move(current));
    // Empty parts come from a leading "::", and parts opening with '{' are compiler names such as
    // "{anonymous}". Neither may become a category.
    std::erase_if(parts, [](const std::string& part) { return part.empty() || part.front() == '{'; });
    return parts;
}

}  // namespace

std::string LogCategories::QualifiedMethodName(std::string_view signature) {
    // The suffix goes first because it can hold brackets of its own: with "[with T = void(int)]"
    // the last ')' would no longer belong to the parameters. Both cuts come before masking so that
    // mask and text keep equal lengths.
    if (auto with = signature.find(" [with "); with != std::string_view::npos) signature = signature.substr(0, with);
    if (auto lambda = signature.find("::<lambda"); lambda != std::string_view::npos) signature = signature.substr(0, lambda);
    const std::string mask = MaskSignatureOperatorNames(signature);
    const auto [begin, end] = SignatureNameRange(mask);
    const std::vector<std::string> parts =
        SignatureSegments(signature.substr(begin, end - begin), std::string_view(mask).substr(begin, end - begin));
    // A name without any qualifier, as in "int main()", has no owner and gives an empty result.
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
    // A non-empty name has at least two non-empty parts, so methodDot exists and is at least 1,
    // and the subtraction cannot wrap.
    const std::size_t classDot = name.rfind('.', methodDot - 1);
    if (classDot == std::string::npos) {
        // "A.f" gives just "A".
        categories.push_back(name.substr(0, methodDot));
        return categories;
    }
    // "A.B.f" gives "A" and "A.B" here, and the full name is added after the loop.
    for (std::size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 1))
        categories.push_back(name.substr(0, dot));
    categories.push_back(name);
    return categories;
}

const std::vector<std::string>& LogCategories::ForCaller(const std::source_location& caller) {
    // Keyed by the address of the signature, not its text, so a lookup never reads the string. The
    // same text at another address just gets an entry of its own.
    thread_local std::unordered_map<const char*, std::vector<std::string>> cache;
    const char* signature = caller.function_name();
    if (auto it = cache.find(signature); it != cache.end()) return it->second;
    std::vector<std::string> categories = FromSignature(signature);
    if (categories.size() >= 2) {
        // The entry before the last is the owner of the method: for "Lumora.Log.Info" it is
        // "Lumora.Log". The emptied list is cached too.
        const std::string& owner = categories[categories.size() - 2];
        if (owner == "Lumora.Log" || owner == "Lumora.FilteredLogger.Logger") categories.clear();
    }
    // Map elements do not move on a rehash and none is erased here, so the reference stays valid
    // until the thread ends.
    return cache.emplace(signature, std::move(categories)).first->second;
}

}  // namespace Lumora::FilteredLogger
