#include "framework/modules/foundation/MessageArgs.h"

#include <array>
#include <span>

namespace Lumora::FilteredLogger {

std::string MessageArgs::ToString() const {
    std::span<const Engine::TextFormat::FormatArg> args;
    std::array<Engine::TextFormat::FormatArg, 3> first{arg1, arg2, arg3};
    if (argsCount >= 1 && argsCount <= 3) {
        args = std::span<const Engine::TextFormat::FormatArg>(first.data(), static_cast<std::size_t>(argsCount));
    } else if (argsCount == ParametersCount) {
        args = parameters;
    } else {
        return std::string(format);
    }
    if (auto text = Engine::TextFormat::TryFormatComposite(format, args)) return std::move(*text);
    // Keep what the caller meant to say rather than losing the values.
    std::string text(format);
    std::string item;
    for (const auto& arg : args) {
        item.clear();
        arg.TryFormat({}, item);
        text += ' ';
        text += item;
    }
    return text;
}

}  // namespace Lumora::FilteredLogger
