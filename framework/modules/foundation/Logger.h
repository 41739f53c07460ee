#pragma once
#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.h"
#include "framework/modules/foundation/ILoggerOutputConfig.h"
#include "framework/modules/foundation/ILoggerOutputConfigLoader.h"
#include "framework/modules/foundation/LogCategories.h"
#include "framework/modules/foundation/MessageArgs.h"

namespace Lumora::FilteredLogger {

// Passes each message to every registered output whose configuration admits
// it. Any thread may log: the registered outputs are an immutable snapshot
// that changes (under a writer lock) by whole replacement, so a message sees
// either the old list or the new one, never a half-built one. (libstdc++'s
// atomic shared_ptr is opaque to ThreadSanitizer, hence the versioned copy.)
class Logger {
public:
    static constexpr std::uint32_t DefaultPriority = 0;
    using ConfigPtr = std::shared_ptr<Config::ILoggerOutputConfig>;
    using Loaders = std::vector<std::unique_ptr<ILoggerOutputConfigLoader>>;

    struct OutputConfiguration {
        ConfigPtr config;
        std::shared_ptr<Output::ILoggerOutput> output;
        std::vector<Config::CategoryConfig> sortedCategories;
    };

    // Loads every loader in order and registers what they answer.
    explicit Logger(Loaders loaders);
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void Log(std::string_view message, std::uint32_t priority, Severity severity,
             const std::source_location& caller = std::source_location::current()) {
        Write([&] { return message; }, priority, severity, nullptr, caller);
    }
    void Log(std::string_view message, std::uint32_t priority, Severity severity, const Output::LogContext& context,
             const std::source_location& caller = std::source_location::current()) {
        Write([&] { return message; }, priority, severity, &context, caller);
    }
    // A builder runs once for each admitting output, never when none admits.
    template <class Builder>
        requires std::invocable<Builder&>
    void Log(Builder&& builder, std::uint32_t priority, Severity severity,
             const std::source_location& caller = std::source_location::current()) {
        Write([&] { return std::string(builder()); }, priority, severity, nullptr, caller);
    }
    template <class Builder>
        requires std::invocable<Builder&>
    void Log(Builder&& builder, std::uint32_t priority, Severity severity, const Output::LogContext& context,
             const std::source_location& caller = std::source_location::current()) {
        Write([&] { return std::string(builder()); }, priority, severity, &context, caller);
    }
    void LogFormat(const MessageArgs& args, std::uint32_t priority, Severity severity,
                   const std::source_location& caller = std::source_location::current()) {
        const FormatBuffer buffer;
        Write([&] { return buffer.Format(args); }, priority, severity, nullptr, caller);
    }
    void LogFormat(const MessageArgs& args, std::uint32_t priority, Severity severity, const Output::LogContext& context,
                   const std::source_location& caller = std::source_location::current()) {
        const FormatBuffer buffer;
        Write([&] { return buffer.Format(args); }, priority, severity, &context, caller);
    }

    // The filter decision of the default output configuration. `categories`
    // is in-out: when empty and generation is on, the caller's are appended.
    bool CanDisplayLog(std::uint32_t priority, Severity severity, std::vector<std::string>& categories,
                       const std::source_location& caller = std::source_location::current()) const;
    // The decision of the output registered for `config`; true when none is.
    bool CanDisplayLog(const Config::ILoggerOutputConfig* config, std::uint32_t priority, Severity severity,
                       std::vector<std::string>& categories,
                       const std::source_location& caller = std::source_location::current()) const;

    void AddConfig(const ConfigPtr& config);
    void RemoveConfig(const ConfigPtr& config);

    // The first registered configuration that disables the built-in output,
    // else the built-in one (null when there is neither).
    std::shared_ptr<const OutputConfiguration> DefaultOutputConfiguration() const;
    std::vector<std::shared_ptr<const OutputConfiguration>> OutputConfigurations() const;
    bool AutogenerateCategories() const { return autogenerateCategories_.load(std::memory_order_relaxed); }
    void SetAutogenerateCategories(bool value) { autogenerateCategories_.store(value, std::memory_order_relaxed); }

private:
    using Entry = std::shared_ptr<const OutputConfiguration>;
    struct Snapshot {
        std::vector<Entry> list;
        Entry defaultConfiguration;
    };

    // The categories of one message, computed at most once and shared by its outputs.
    struct MessageCategories {
        const std::source_location* caller = nullptr;
        std::vector<std::string>* given = nullptr;
        const std::vector<std::string>* list = nullptr;
        bool generated = false;
    };

    template <class MakeText>
    void Write(MakeText&& makeText, std::uint32_t priority, Severity severity, const Output::LogContext* context,
               const std::source_location& caller) {
        // Borrowed from this thread's cache: no reference count is touched per message.
        const Borrowed borrowed(*this);
        const Snapshot* snapshot = borrowed.snapshot;
        MessageCategories categories{&caller};
        for (std::size_t i = 0; i < snapshot->list.size(); ++i) {
            const OutputConfiguration& entry = *snapshot->list[i];
            if (!Admits(&entry, priority, severity, categories)) continue;
            const auto text = makeText();
            if (context != nullptr) entry.output->Log(text, priority, severity, *context);
            else entry.output->Log(text, priority, severity);
        }
    }

    // This thread's text for one formatted message, kept from message to
    // message so a line costs no allocation once it has grown; a message
    // logged while another is formatted or delivered takes the next one.
    class FormatBuffer {
    public:
        FormatBuffer();
        ~FormatBuffer();
        FormatBuffer(const FormatBuffer&) = delete;
        FormatBuffer& operator=(const FormatBuffer&) = delete;
        std::string_view Format(const MessageArgs& args) const;

    private:
        std::string* text_;
        std::unique_ptr<std::string> own_;
    };

    bool Admits(const OutputConfiguration* entry, std::uint32_t priority, Severity severity,
                MessageCategories& categories) const;
    void OnLoaderChanged(const ConfigPtr& newConfig, const ConfigPtr& oldConfig);
    // Both run under the writer lock on a working copy of the list.
    bool Add(std::vector<Entry>& list, const ConfigPtr& config, const Entry& replaced = nullptr);
    Entry Remove(std::vector<Entry>& list, const ConfigPtr& config);
    void Publish(std::vector<Entry> list);
    std::vector<Entry> CurrentList() const { return Current()->list; }
    // The published snapshot. Each thread keeps the last one it saw and takes
    // the lock only when a newer one was published.
    std::shared_ptr<const Snapshot> Current() const;
    // The thread's cached snapshot for the length of one message. A message
    // logged meanwhile (by an output or a builder) may refresh the cache; the
    // snapshot in use is then kept until the outermost message ends.
    struct Borrowed {
        explicit Borrowed(const Logger& logger);
        ~Borrowed();
        Borrowed(const Borrowed&) = delete;
        Borrowed& operator=(const Borrowed&) = delete;
        const Snapshot* snapshot;
    };

    mutable std::mutex snapshotMutex_;
    std::shared_ptr<const Snapshot> snapshot_;
    std::atomic<std::uint64_t> version_{0};
    std::recursive_mutex writer_;
    Entry builtInOutputConfiguration_;
    std::atomic<bool> autogenerateCategories_{true};
    Loaders loaders_;
    std::vector<Engine::Subscription> loaderSubscriptions_;
};

}  // namespace Lumora::FilteredLogger
