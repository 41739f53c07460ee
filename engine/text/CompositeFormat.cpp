/*
 * Expands C#-style composite formats such as "{0,8:F2}". The four public functions share Compose,
 * which scans the format once, appends plain text and filled placeholders to the output, and
 * reports failure as a reason string. They differ in what they do with that reason: the Format
 * versions log it and fall back to the format text, the Try versions only signal it. FormatArg
 * supplies each argument's text, either as a view or formatted by the type of its value.
 */
#include "engine/text/CompositeFormat.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/text/NumberFormat.h"

namespace Engine::TextFormat {

// Visits the stored value with one overload per type. On success out is overwritten, not appended
// to; when a number's format is refused, out is left as it was.
bool FormatArg::TryFormat(std::string_view format, std::string& out) const {
    struct Visitor {
        std::string_view format;
        // Width of the integer type the argument was made from, needed because the value itself is
        // stored widened to 64 bits.
        int bits;
        std::string& out;
        bool Set(std::optional<std::string> text) {
            if (!text) return false;
            out = std::move(*text);
            return true;
        }
        // The comma operator runs the assignment or clear and then yields true, since these types
        // accept any format.
        bool operator()(std::monostate) { return out.clear(), true; }
        bool operator()(std::int64_t v) { return Set(TryFormatSigned(v, format, bits)); }
        bool operator()(std::uint64_t v) { return Set(TryFormatUnsigned(v, format)); }
        bool operator()(double v) { return Set(TextFormat::TryFormat(v, format)); }
        bool operator()(float v) { return Set(TextFormat::TryFormat(v, format)); }
        bool operator()(bool v) { return out = BoolText(v), true; }
        bool operator()(const std::string& v) { return out = v, true; }
        bool operator()(std::string_view v) { return out = v, true; }
        bool operator()(const DateTime& v) { return out = FormatDateTime(v, format), true; }
        bool operator()(TimeSpan v) {
            // The accepted specifiers all give the same text, so the format is only checked and
            // not passed on.
            if (!format.empty() && format != "c" && format != "t" && format != "T") return false;
            return out = FormatTimeSpan(v), true;
        }
    };
    return std::visit(Visitor{format, bits_, out}, value_);
}

// The view points into this argument or at the text it borrows, so it must not outlive either.
std::optional<std::string_view> FormatArg::Text() const {
    if (const auto* view = std::get_if<std::string_view>(&value_)) return *view;
    if (const auto* kept = std::get_if<std::string>(&value_)) return std::string_view(*kept);
    return std::nullopt;
}

namespace {

// Formats into `out`; on failure returns why.
const char* Compose(std::string_view format, std::span<const FormatArg> args, std::string& out) {
    // Scratch text shared by the placeholders, so its storage is reused.
    std::string item;
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            // A doubled brace stands for one literal brace: "{{0}}" comes out as "{0}" with no
            // argument used.
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            return "unmatched '}'";
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        ++i;
        // index
        std::size_t index = 0;
        const char* begin = format.data() + i;
        auto [ptr, ec] = std::from_chars(begin, format.data() + n, index);
        // from_chars takes no leading space and no sign for an unsigned index, so "{ 0}" and
        // "{-1}" are refused, as is a number too large for the type.
        if (ec != std::errc() || ptr == begin) return "a placeholder needs an index";
        i = static_cast<std::size_t>(ptr - format.data());
        while (i < n && format[i] == ' ') ++i;
        // alignment
        long alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            const char* alignBegin = format.data() + i;
            auto [alignEnd, alignEc] = std::from_chars(alignBegin, format.data() + n, alignment);
            // The limit bounds the padding one placeholder can ask for and keeps the negation
            // further down from overflowing.
            if (alignEc != std::errc() || alignEnd == alignBegin || alignment > 1'000'000 || alignment < -1'000'000) {
                return "bad alignment";
            }
            i = static_cast<std::size_t>(alignEnd - format.data());
            while (i < n && format[i] == ' ') ++i;
        }
        // format string, up to the closing brace
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            const std::size_t start = ++i;
            while (i < n && format[i] != '}' && format[i] != '{') ++i;
            // The item format ends at the first brace of either kind. A '{' there fails the next
            // check, so braces cannot appear inside it.
            itemFormat = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') return "unterminated placeholder";
        ++i;
        // Checked after the whole placeholder is parsed, so a syntax error is reported ahead of a
        // missing argument.
        if (index >= args.size()) return "index beyond the argument list";
        // A text goes in as it is, without a copy of its own.
        std::string_view shown;
        // Texts skip TryFormat, so whatever format the placeholder gives them is ignored.
        if (const std::optional<std::string_view> text = args[index].Text()) {
            shown = *text;
        } else {
            if (!args[index].TryFormat(itemFormat, item)) return "format not valid for its argument";
            // Valid only until the next placeholder overwrites item, which is why it is appended
            // within this round.
            shown = item;
        }
        // The sign gives the side and the size gives the least width: "ab" under "{0,5}" gets
        // three spaces in front, under "{0,-5}" three behind. Longer text is not cut. The width
        // counts bytes, so non-ASCII UTF-8 text gets less padding than its letters suggest.
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        const std::size_t pad = shown.size() < width ? width - shown.size() : 0;
        if (alignment > 0) out.append(pad, ' ');
        out.append(shown);
        if (alignment < 0) out.append(pad, ' ');
    }
    return nullptr;
}

}  // namespace

// Neither format nor a borrowed text argument may point into out, because out is cleared before
// they are read.
void FormatCompositeInto(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    // No reservation: a short result stays in the string's own buffer, and a
    // reused one keeps its capacity.
    out.clear();
    if (const char* error = Compose(format, args, out)) {
        Log::Error("Bad composite format (" + std::string(error) + "): \"" + std::string(format) + "\"");
        // Replaces the partly composed text, so the caller sees the whole format and not a
        // fragment.
        out.assign(format);
    }
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    FormatCompositeInto(out, format, args);
    return out;
}

bool TryFormatCompositeInto(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    out.clear();
    return Compose(format, args, out) == nullptr;
}

std::optional<std::string> TryFormatComposite(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    // The partial text is dropped here, so a caller gets either the complete result or nothing.
    if (!TryFormatCompositeInto(out, format, args)) return std::nullopt;
    return out;
}

}  // namespace Engine::TextFormat
