/*
 * Gives the framework static logging calls for three severities and sends them to one shared
 * logger. The macro generates the public overloads, which fill in a default priority and context,
 * pack any format arguments, and meet in Write, WriteFormat or WriteBuilt. Those three fetch the
 * logger through Instance and fall back to the console when it returns null. The caller's source
 * location is passed along at each step, because taking it again further down would name a line of
 * the facade instead of the calling code.
 */
#pragma once
#include <concepts>
#include <cstdint>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/foundation/Logger.h"

namespace Lumora {

// The framework's logging facade. The logger is built on first use from the
// program's loaders; a call made by that construction itself (on the
// building thread) goes straight to the engine console, other threads wait.
class Log {
public:
    using Severity = FilteredLogger::Severity;
    using Context = FilteredLogger::Output::LogContext;
    using FormatArg = Engine::TextFormat::FormatArg;
    using Priority = std::uint32_t;

    // A format that remembers where it was written (for caller categories).
    struct Format {
        // A view, not a copy, so the characters must stay alive until the logging call returns. A
        // literal or a temporary in the same expression does.
        std::string_view text;
        // Stored with the format because a function parameter pack is deduced only when it comes
        // last, which leaves no room for a defaulted location after the arguments.
        std::source_location caller;
        // Being a template, it turns a literal or std::string into a Format in one step; a
        // string_view parameter would need two user-defined conversions, which the language does
        // not chain implicitly. The default argument is evaluated where that conversion happens,
        // so `where` is the place of the log call.
        template <class S>
            requires std::convertible_to<const S&, std::string_view>
        Format(const S& format, std::source_location where = std::source_location::current())
            : text(format), caller(where) {}
    };

// Name must be a Severity enumerator, since it also forms Severity::Name. Plain calls take
// priority and context after the message, but the Format variants take them first, because
// whatever follows the format is an argument: InfoFormat(5, "{0}/{1}", 2, 3) has priority 5 and
// arguments 2 and 3. One to three arguments use the templates. Longer lists need an actual
// std::span<const FormatArg>; a container passed directly would match a template as one single
// argument. Priority defaults to 0, and a null context means none was given.
#define LUMORA_LOG_SEVERITY(Name)                                                                                      \
    static void Name(std::string_view message, std::source_location caller = std::source_location::current()) {        \
        Write(Severity::Name, message, 0, nullptr, caller);                                                            \
    }                                                                                                                  \
    static void Name(std::string_view message, Priority priority,                                                      \
                     std::source_location caller = std::source_location::current()) {                                  \
        Write(Severity::Name, message, priority, nullptr, caller);                                                     \
    }                                                                                                                  \
    static void Name(std::string_view message, Priority priority, const Context& context,                              \
                     std::source_location caller = std::source_location::current()) {                                  \
        Write(Severity::Name, message, priority, &context, caller);                                                    \
    }                                                                                                                  \
    static void Name(std::string_view message, const Context& context,                                                 \
                     std::source_location caller = std::source_location::current()) {                                  \
        Write(Severity::Name, message, 0, &context, caller);                                                           \
    }                                                                                                                  \
    template <std::invocable B>                                                                                        \
    static void Name(B&& builder, std::source_location caller = std::source_location::current()) {                    \
        WriteBuilt(Severity::Name, builder, 0, nullptr, caller);                                                       \
    }                                                                                                                  \
    template <std::invocable B>                                                                                        \
    static void Name(B&& builder, Priority priority, std::source_location caller = std::source_location::current()) { \
        WriteBuilt(Severity::Name, builder, priority, nullptr, caller);                                                \
    }                                                                                                                  \
    template <std::invocable B>                                                                                        \
    static void Name(B&& builder, Priority priority, const Context& context,                                           \
                     std::source_location caller = std::source_location::current()) {                                 \
        WriteBuilt(Severity::Name, builder, priority, &context, caller);                                               \
    }                                                                                                                  \
    template <std::invocable B>                                                                                        \
    static void Name(B&& builder, const Context& context,                                                              \
                     std::source_location caller = std::source_location::current()) {                                  \
        WriteBuilt(Severity::Name, builder, 0, &context, caller);                                                      \
    }                                                                                                                  \
    template <class... A>                                                                                              \
        requires(sizeof...(A) >= 1 && sizeof...(A) <= 3)                                                               \
    static void Name##Format(Format format, const A&... args) {                                                        \
        WriteFormat(Severity::Name, Pack(format.text, args...), 0, nullptr, format.caller);                            \
    }                                                                                                                  \
    template <class... A>                                                                                              \
        requires(sizeof...(A) >= 1 && sizeof...(A) <= 3)                                                               \
    static void Name##Format(Priority priority, Format format, const A&... args) {                                     \
        WriteFormat(Severity::Name, Pack(format.text, args...), priority, nullptr, format.caller);                     \
    }                                                                                                                  \
    template <class... A>                                                                                              \
        requires(sizeof...(A) >= 1 && sizeof...(A) <= 3)                                                               \
    static void Name##Format(const Context& context, Format format, const A&... args) {                                \
        WriteFormat(Severity::Name, Pack(format.text, args...), 0, &context, format.caller);                           \
    }                                                                                                                  \
    template <class... A>                                                                                              \
        requires(sizeof...(A) >= 1 && sizeof...(A) <= 3)                                                               \
    static void Name##Format(Priority priority, const Context& context, Format format, const A&... args) {             \
        WriteFormat(Severity::Name, Pack(format.text, args...), priority, &context, format.caller);                    \
    }                                                                                                                  \
    static void Name##Format(Format format, std::span<const FormatArg> args) {                                         \
        WriteFormat(Severity::Name, PackArray(format.text, args), 0, nullptr, format.caller);                          \
    }                                                                                                                  \
    static void Name##Format(Priority priority, Format format, std::span<const FormatArg> args) {                      \
        WriteFormat(Severity::Name, PackArray(format.text, args), priority, nullptr, format.caller);                   \
    }                                                                                                                  \
    static void Name##Format(const Context& context, Format format, std::span<const FormatArg> args) {                 \
        WriteFormat(Severity::Name, PackArray(format.text, args), 0, &context, format.caller);                         \
    }                                                                                                                  \
    static void Name##Format(Priority priority, const Context& context, Format format,                                 \
                             std::span<const FormatArg> args) {                                                        \
        WriteFormat(Severity::Name, PackArray(format.text, args), priority, &context, format.caller);                  \
    }

    // Each use generates sixteen functions, eight called Name and eight called NameFormat. A new
    // severity also needs its own case in WriteToConsole, or its messages vanish while the logger
    // is being built.
    LUMORA_LOG_SEVERITY(Info)
    LUMORA_LOG_SEVERITY(Warning)
    LUMORA_LOG_SEVERITY(Error)
#undef LUMORA_LOG_SEVERITY

    static bool CanDisplayLog(Severity severity, std::source_location caller = std::source_location::current()) {
        // Hands `caller` on explicitly; the default would record this line instead of the place
        // that asked.
        return CanDisplayLog(0, severity, caller);
    }
    // Lets code skip costly preparation for a message that would be filtered out. On the thread
    // building the logger the answer is true, because messages from there reach the console
    // unfiltered.
    static bool CanDisplayLog(Priority priority, Severity severity,
                              std::source_location caller = std::source_location::current());
    // Asks about the one configuration passed in, at priority 0.
    static bool CanDisplayLog(const FilteredLogger::Config::ILoggerOutputConfig& config, Severity severity,
                              std::source_location caller = std::source_location::current()) {
        return CanDisplayLog(config, 0, severity, caller);
    }
    static bool CanDisplayLog(const FilteredLogger::Config::ILoggerOutputConfig& config, Priority priority,
                              Severity severity, std::source_location caller = std::source_location::current());

    // Has no effect on the thread that is building the logger, as there is nothing yet to receive
    // the configuration. One that is needed from the start has to come from a loader.
    static void AddConfig(const FilteredLogger::Logger::ConfigPtr& config);
    static void RemoveConfig(const FilteredLogger::Logger::ConfigPtr& config);
    // Reads as false on the building thread, whatever the logger's setting turns out to be.
    static bool AutogenerateCategories();
    // A value set from the building thread is dropped, not kept for later.
    static void SetAutogenerateCategories(bool value);
    // False only while the logger is being built.
    static bool IsCreated();
    // The logger, built on first use; null on the thread that is building it.
    static FilteredLogger::Logger* Instance();

private:
    // Puts the arguments into the fixed slots: "{0}/{1}" with 3 and 10 gives argsCount 2, arg1 = 3
    // and arg2 = 10, and arg3 is left as constructed. The limit of three on the public templates
    // keeps the slot index in range, so raising it means extending the slots here as well.
    template <class... A>
    static FilteredLogger::MessageArgs Pack(std::string_view format, const A&... args) {
        FilteredLogger::MessageArgs packed;
        packed.format = format;
        packed.argsCount = static_cast<std::int16_t>(sizeof...(A));
        FormatArg* slots[] = {&packed.arg1, &packed.arg2, &packed.arg3};
        // The comma fold below runs from left to right, so the first argument lands in arg1, the
        // second in arg2 and the third in arg3.
        std::size_t i = 0;
        ((*slots[i++] = FormatArg(args)), ...);
        return packed;
    }
    static FilteredLogger::MessageArgs PackArray(std::string_view format, std::span<const FormatArg> args) {
        FilteredLogger::MessageArgs packed;
        packed.format = format;
        // This constant is stored whatever the size of `args`, even for an empty span, so
        // argsCount must not be read as the number of arguments in this form. The slots arg1 to
        // arg3 are not filled.
        packed.argsCount = FilteredLogger::MessageArgs::ParametersCount;
        packed.parameters = args;
        return packed;
    }

    // `context` is null when the caller gave none; otherwise it points at the caller's own object,
    // which is only sure to live until the call returns.
    static void Write(Severity severity, std::string_view message, Priority priority, const Context* context,
                      const std::source_location& caller);
    // Receives the format and its arguments still separate; on the console path they are joined
    // with ToString.
    static void WriteFormat(Severity severity, const FilteredLogger::MessageArgs& args, Priority priority,
                            const Context* context, const std::source_location& caller);
    // Stays in the header because a builder can be of any callable type, such as a lambda. The
    // builder arrives as an lvalue even when the caller passed a temporary, which lives until the
    // logging call ends.
    template <class B>
    static void WriteBuilt(Severity severity, B& builder, Priority priority, const Context* context,
                           const std::source_location& caller) {
        // Fetched once and kept, so the null check and the later use concern the same result.
        FilteredLogger::Logger* logger = Instance();
        if (logger == nullptr) {
            // Nothing is filtered on this path, so the builder runs here, exactly once. Its result
            // must be convertible to std::string.
            WriteToConsole(severity, std::string(builder()));
            return;
        }
        // The logger is given the builder itself, not its text, so no text has been built up to
        // this point.
        if (context != nullptr) logger->Log(builder, priority, severity, *context, caller);
        else logger->Log(builder, priority, severity, caller);
    }
    // Takes the text alone: priority, context and caller are lost when a message goes this way.
    static void WriteToConsole(Severity severity, std::string_view message);
};

}  // namespace Lumora
