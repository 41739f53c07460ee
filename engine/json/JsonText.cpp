#include "engine/json/JsonText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Engine::Json {
namespace {

constexpr auto kReplaceInvalidUtf8 = Tree::error_handler_t::replace;

void WriteNumber(double value, std::string& out) {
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
bool IsPlainAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
    return true;
}

void WriteString(const std::string& text, std::string& out) {
    if (IsPlainAscii(text)) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += Tree(text).dump(-1, ' ', false, kReplaceInvalidUtf8);
    }
}

void Write(const Tree& tree, std::string& out) {
    switch (tree.type()) {
    case Tree::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = tree.begin(); it != tree.end(); ++it) {
            if (!first) out += ',';
            first = false;
            WriteString(it.key(), out);
            out += ':';
            Write(it.value(), out);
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
            Write(item, out);
        }
        out += ']';
        break;
    }
    case Tree::value_t::number_float:
        WriteNumber(tree.get<double>(), out);
        break;
    case Tree::value_t::string:
        WriteString(tree.get_ref<const std::string&>(), out);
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
    Write(tree, out);
    return out;
}

JsonResult Parse(std::string_view text, Tree& out) {
    try {
        out = Tree::parse(text.begin(), text.end());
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
