#include "framework/modules/foundation/MessageArgs.h"

#include <array>
#include <span>

namespace Lumora::FilteredLogger {

std::string MessageArgs::ToString() const {
    std::string text;
    FormatInto(text);
    return text;
}

void MessageArgs::FormatInto(std::string& out) const {
    using Engine::TextFormat::FormatArg;
    std::span<const FormatArg> args;
    // Borrowing views: the texts the arguments hold are not copied.
    const std::array<FormatArg, 3> first{arg1.Text() ? FormatArg(*arg1.Text()) : arg1,
                                         arg2.Text() ? FormatArg(*arg2.Text()) : arg2,
                                         arg3.Text() ? FormatArg(*arg3.Text()) : arg3};
    if (argsCount >= 1 && argsCount <= 3) {
        args = std::span<const FormatArg>(first.data(), static_cast<std::size_t>(argsCount));
    } else if (argsCount == ParametersCount) {
        args = parameters;
    } else {
        out.assign(format);
        return;
    }
    if (Engine::TextFormat::TryFormatCompositeInto(out, format, args)) return;
    // Keep what the caller meant to say rather than losing the values.
    out.assign(format);
    std::string item;
    for (const auto& arg : args) {
        item.clear();
        arg.TryFormat({}, item);
        out += ' ';
        out += item;
    }
}

}  // namespace Lumora::FilteredLogger
