#include "engine/json/JsonText.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <system_error>

namespace Engine::Json {
namespace {

constexpr auto kReplaceInvalidUtf8 = Tree::error_handler_t::replace;

void Write(const Tree& tree, std::string& out, std::size_t depth);

}  // namespace

void AppendNumber(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// Plain ASCII needs no escapes; anything else goes through the library's
// escaping, which also replaces invalid UTF-8.
void AppendString(std::string_view text, std::string& out) {
    const std::less<const char*> before;
    if (!text.empty() && !before(text.data(), out.data()) && before(text.data(), out.data() + out.capacity())) {
        // A part of `out` itself: copied first, as growing `out` may move it.
        AppendString(std::string(text), out);
        return;
    }
    // Most texts (every key of a save) are plain: one append, checked as it copies.
    const std::size_t at = out.size();
    out.resize(at + text.size() + 2);
    char* to = out.data() + at;
    *to++ = '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
            out.resize(at);
            out += Tree(std::string(text)).dump(-1, ' ', false, kReplaceInvalidUtf8);
            return;
        }
        *to++ = c;
    }
    *to = '"';
}

namespace {

void Write(const Tree& tree, std::string& out, std::size_t depth) {
    if (depth > 512) throw std::length_error("JSON tree nested deeper than 512 levels");
    switch (tree.type()) {
    case Tree::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = tree.begin(); it != tree.end(); ++it) {
            if (!first) out += ',';
            first = false;
            AppendString(it.key(), out);
            out += ':';
            Write(it.value(), out, depth + 1);
        }
        out += '}';
        break;
    }
    case Tree::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& item : tree) {
            if (!first) out += ',';
            first = false;
            Write(item, out, depth + 1);
        }
        out += ']';
        break;
    }
    case Tree::value_t::number_float:
        AppendNumber(tree.get<double>(), out);
        break;
    case Tree::value_t::string:
        AppendString(tree.get_ref<const std::string&>(), out);
        break;
    case Tree::value_t::number_integer:
        out += std::to_string(tree.get<std::int64_t>());
        break;
    case Tree::value_t::number_unsigned:
        out += std::to_string(tree.get<std::uint64_t>());
        break;
    case Tree::value_t::boolean:
        out += tree.get<bool>() ? "true" : "false";
        break;
    default:
        // null and the library's internal kinds
        out += tree.dump(-1, ' ', false, kReplaceInvalidUtf8);
        break;
    }
}

}  // namespace

std::string Dump(const Tree& tree) {
    std::string out;
    Write(tree, out, 1);
    return out;
}

JsonResult Parse(std::string_view text, Tree& out) {
    // The library stops at a NUL as if the text ended there; JSON has no
    // place for one, so it is an error rather than a silent cut.
    if (auto nul = text.find('\0'); nul != std::string_view::npos)
        return {"syntax error at byte " + std::to_string(nul) + ": NUL byte"};
    bool tooDeep = false;
    auto limit = [&](int depth, Tree::parse_event_t, Tree&) {
        if (depth > 512) tooDeep = true;
        return !tooDeep;
    };
    try {
        Tree parsed = Tree::parse(text.begin(), text.end(), limit);
        if (tooDeep) return {"nested deeper than 512 levels"};
        out = std::move(parsed);
        return {};
    } catch (const Tree::exception& error) {
        return {error.what()};
    }
}

double FloatAsTreeNumber(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = 0;
    std::from_chars(buffer, end, result);
    return result;
}

}  // namespace Engine::Json
