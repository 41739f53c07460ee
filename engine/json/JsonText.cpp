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

void WriteKey(const std::string& key, std::string& out) {
    out += Tree(key).dump(-1, ' ', false, kReplaceInvalidUtf8);
}

void Write(const Tree& tree, std::string& out) {
    switch (tree.type()) {
    case Tree::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = tree.begin(); it != tree.end(); ++it) {
            if (!first) out += ',';
            first = false;
            WriteKey(it.key(), out);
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
    default:
        // Strings (with escapes and invalid UTF-8 replaced), integers, booleans, null.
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
