/*
 * Builds the shared logger on first use and routes the facade's calls to it. Instance publishes
 * the logger through an atomic pointer, with a mutex to keep construction single. While the
 * building thread gets null, its messages go to the console and its configuration changes are
 * ignored.
 */
#include "framework/modules/foundation/Log.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"
#include "framework/modules/foundation/LoggerOutputInitializer.h"

namespace Lumora {

namespace {

struct Facade {
    std::atomic<FilteredLogger::Logger*> logger{nullptr};
    // The default id belongs to no running thread, so it means that nobody is building.
    std::atomic<std::thread::id> building{};
    std::mutex buildMutex;
};

// A function-local static is ready on first call, even when static initialisers in other files
// log.
Facade& GetFacade() {
    static Facade facade;
    return facade;
}

}  // namespace

FilteredLogger::Logger* Log::Instance() {
    Facade& facade = GetFacade();
    // Acquire pairs with the release store below, so a thread that sees the pointer also sees the
    // finished logger.
    if (auto* logger = facade.logger.load(std::memory_order_acquire)) return logger;
    // Must come before the lock: the building thread already holds the mutex and would block on
    // itself.
    if (facade.building.load() == std::this_thread::get_id()) return nullptr;
    std::lock_guard lock(facade.buildMutex);
    // A thread that waited for the lock finds the logger already built and must not build a second
    // one.
    if (auto* logger = facade.logger.load(std::memory_order_acquire)) return logger;
    // Set before the loaders are created, since their code may log and come back here.
    facade.building.store(std::this_thread::get_id());
    // Never torn down: threads may still log while the process exits.
    auto* logger = new FilteredLogger::Logger(FilteredLogger::LoggerOutputInitializer::CreateLoaders());
    facade.logger.store(logger, std::memory_order_release);
    facade.building.store(std::thread::id{});
    return logger;
}

bool Log::IsCreated() { return GetFacade().building.load() == std::thread::id{}; }

void Log::WriteToConsole(Severity severity, std::string_view message) {
    switch (severity) {
        case Severity::Error: Engine::Log::Error(message); break;
        case Severity::Warning: Engine::Log::Warning(message); break;
        case Severity::Info: Engine::Log::Info(message); break;
        // Other severity values print nothing.
        default: break;
    }
}

void Log::Write(Severity severity, std::string_view message, Priority priority, const Context* context,
                const std::source_location& caller) {
    FilteredLogger::Logger* logger = Instance();
    if (logger == nullptr) return WriteToConsole(severity, message);
    if (context != nullptr) logger->Log(message, priority, severity, *context, caller);
    else logger->Log(message, priority, severity, caller);
}

void Log::WriteFormat(Severity severity, const FilteredLogger::MessageArgs& args, Priority priority,
                      const Context* context, const std::source_location& caller) {
    FilteredLogger::Logger* logger = Instance();
    // Without a logger the arguments must be formatted here, as the console takes plain text.
    if (logger == nullptr) return WriteToConsole(severity, args.ToString());
    if (context != nullptr) logger->LogFormat(args, priority, severity, *context, caller);
    else logger->LogFormat(args, priority, severity, caller);
}

bool Log::CanDisplayLog(Priority priority, Severity severity, std::source_location caller) {
    FilteredLogger::Logger* logger = Instance();
    // True matches the console fallback, which does not filter.
    if (logger == nullptr) return true;
    // The call needs a list to work with; its contents are dropped here.
    std::vector<std::string> categories;
    return logger->CanDisplayLog(priority, severity, categories, caller);
}

bool Log::CanDisplayLog(const FilteredLogger::Config::ILoggerOutputConfig& config, Priority priority, Severity severity,
                        std::source_location caller) {
    FilteredLogger::Logger* logger = Instance();
    if (logger == nullptr) return true;
    std::vector<std::string> categories;
    return logger->CanDisplayLog(&config, priority, severity, categories, caller);
}

void Log::AddConfig(const FilteredLogger::Logger::ConfigPtr& config) {
    if (auto* logger = Instance()) logger->AddConfig(config);
}

void Log::RemoveConfig(const FilteredLogger::Logger::ConfigPtr& config) {
    if (auto* logger = Instance()) logger->RemoveConfig(config);
}

bool Log::AutogenerateCategories() {
    auto* logger = Instance();
    return logger != nullptr && logger->AutogenerateCategories();
}

void Log::SetAutogenerateCategories(bool value) {
    if (auto* logger = Instance()) logger->SetAutogenerateCategories(value);
}

}  // namespace Lumora
