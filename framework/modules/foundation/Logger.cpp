/*
 * Keeps the registered output configurations and decides which of them admit a message. Changes
 * are made under the writer lock on a copy of the current list, which Publish turns into a new
 * snapshot with a new version number. Logging threads compare that number with their own cache and
 * take the snapshot mutex only when it differs. A snapshot in use by a message stays alive through
 * the borrower count, even if a nested message refreshes the cache.
 */
#include "framework/modules/foundation/Logger.h"

#include <algorithm>
#include <map>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "framework/modules/foundation/BuiltInOutputConfig.h"

namespace Lumora::FilteredLogger {

namespace {

// Number of dotted parts: "A.B.C" gives 3.
std::size_t Depth(const std::string& category) { return static_cast<std::size_t>(std::count(category.begin(), category.end(), '.')) + 1; }

bool DisablesBuiltIn(const Logger::OutputConfiguration& entry) { return entry.config->DisableBuiltInOutput(); }

// Versions are unique across loggers, so a thread's cache never mistakes a new logger's snapshot.

std::atomic<std::uint64_t> publishedVersions{0};

}  // namespace

Logger::Logger(Loaders loaders) : loaders_(std::move(loaders)) {
    // A first snapshot must exist before anything reads one: version 0 matches a fresh thread
    // cache, whose snapshot pointer is still null.
    Publish({});
    // The mutex is recursive because AddConfig below locks it again on this thread.
    std::lock_guard lock(writer_);
    bool autogenerate = false;
    for (auto& loader : loaders_) {
        // Subscribed before Load, and kept even if Load throws, so later changes still reach
        // OnLoaderChanged. The handler holds `this`, which stays valid because a Logger cannot be
        // copied or moved.
        loaderSubscriptions_.push_back(loader->LoggerOutputConfigChangedFrom().Subscribe(
            [this](const ConfigPtr& newConfig, const ConfigPtr& oldConfig) { OnLoaderChanged(newConfig, oldConfig); }));
        // A loader that fails is left out; the others still configure the logger.
        ConfigPtr config;
        try {
            config = loader->Load();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("Logger output config loader failed and is skipped: ") + error.what());
            continue;
        }
        if (config) {
            // Publishes at once, so a warning about a later config already reaches the outputs
            // added before it.
            AddConfig(config);
            autogenerate = autogenerate || loader->AutogenerateCategories();
        }
    }
    // Without loaders generation is on; otherwise one loader that supplied a config and asks for
    // it is enough.
    SetAutogenerateCategories(loaders_.empty() || autogenerate);
    std::vector<Entry> list = CurrentList();
    for (const Entry& entry : list) {
        if (dynamic_cast<const BuiltInOutputConfig*>(entry->config.get()) != nullptr) {
            // Remembered even when it is taken off the list next, so that Remove can put it back
            // later.
            builtInOutputConfiguration_ = entry;
            break;
        }
    }
    // Loaders come in no fixed order: a disabling one may precede the built-in.
    if (std::any_of(list.begin(), list.end(), [](const Entry& e) { return DisablesBuiltIn(*e); }))
        std::erase(list, builtInOutputConfiguration_);
    Publish(std::move(list));
}

// Checks the severity filter first, then the categories, which are worked out only if an entry has
// category filters. A message that matches no category filter is admitted.
bool Logger::Admits(const OutputConfiguration* entry, std::uint32_t priority, Severity severity,
                    MessageCategories& categories) const {
    if (entry == nullptr) return true;
    if (!FilteredLogger::Admits(entry->config->TypeFilter(), severity)) return false;
    if (entry->sortedCategories.empty()) return true;
    if (!categories.generated) {
        // Set before the lookup, so the remaining outputs of this message reuse the result even
        // when it is empty.
        categories.generated = true;
        const bool none = categories.given != nullptr ? categories.given->empty() : categories.list == nullptr;
        if (none && AutogenerateCategories() && categories.caller != nullptr) {
            const auto& generated = LogCategories::ForCaller(*categories.caller);
            // The caller's vector receives a copy, while Write only needs a pointer into the
            // thread's category cache.
            if (categories.given != nullptr) categories.given->insert(categories.given->end(), generated.begin(), generated.end());
            else categories.list = &generated;
        }
        if (categories.given != nullptr) categories.list = categories.given;
    }
    if (categories.list == nullptr || categories.list->empty()) return true;
    // Filters are sorted deepest first and the first match decides: with filters "A.B" and "A", a
    // message from "A.B.f" is judged by "A.B" alone.
    for (const Config::CategoryConfig& filter : entry->sortedCategories) {
        if (std::find(categories.list->begin(), categories.list->end(), filter.category) == categories.list->end()) continue;
        return FilteredLogger::Admits(filter.logTypeFilter, severity) && priority >= filter.minimumPriority;
    }
    return true;
}

// `categories` stays untouched when the severity filter refuses or the entry has no category
// filters. Without a default configuration the answer is true.
bool Logger::CanDisplayLog(std::uint32_t priority, Severity severity, std::vector<std::string>& categories,
                           const std::source_location& caller) const {
    const Entry entry = Current()->defaultConfiguration;
    MessageCategories message{&caller, &categories};
    return Admits(entry.get(), priority, severity, message);
}

bool Logger::CanDisplayLog(const Config::ILoggerOutputConfig* config, std::uint32_t priority, Severity severity,
                           std::vector<std::string>& categories, const std::source_location& caller) const {
    const auto snapshot = Current();
    for (const Entry& entry : snapshot->list) {
        if (entry->config.get() != config) continue;
        MessageCategories message{&caller, &categories};
        return Admits(entry.get(), priority, severity, message);
    }
    return true;
}

// Prepares a complete entry before touching the list, so a false result leaves `list` as it was.
// `replaced` is the entry just removed in the same change, if any.
bool Logger::Add(std::vector<Entry>& list, const ConfigPtr& config, const Entry& replaced) {
    if (!config) return false;
    // Named through a reference: typeid of a call's result is evaluated, and clang says so.
    const auto& configObject = *config;
    for (const Entry& entry : list) {
        if (entry->config == config) {
            Log("You are trying to load already loaded config.", DefaultPriority, Severity::Warning);
            return false;
        }
    }
    auto prepared = std::make_shared<OutputConfiguration>();
    prepared->config = config;
    const Config::OutputProvider provider = config->OutputProviderType();
    // Configs that name the same output type share one output object, whichever was registered
    // first.
    for (const Entry& entry : list) {
        if (entry->config->OutputProviderType().typeName == provider.typeName) {
            prepared->output = entry->output;
            break;
        }
    }
    // A configuration registered anew keeps its output object (and what it holds).
    if (!prepared->output && replaced && replaced->config->OutputProviderType().typeName == provider.typeName)
        prepared->output = replaced->output;
    if (!prepared->output && provider) prepared->output = provider.create();
    if (!prepared->output) {
        // Keep what is registered (the built-in console among it) rather than go silent.
        Log([&] { return "Output config '" + Engine::Detail::DemangleTypeName(typeid(configObject).name()) +
                         "' names output type '" + provider.typeName + "', which is not a logger output. Config ignored."; },
            DefaultPriority, Severity::Error);
        return false;
    }
    if (const auto* categories = config->Categories()) {
        std::vector<Config::CategoryConfig> sorted(*categories);
        // Stable, so filters of equal depth keep their config order and the first of several
        // duplicates survives. "A", "A.B.C", "A.B" becomes "A.B.C", "A.B", "A".
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return Depth(a.category) > Depth(b.category); });
        std::map<std::string, int> seen;
        std::vector<std::string> duplicates;
        std::vector<Config::CategoryConfig> unique;
        for (auto& category : sorted) {
            // Comparing with 2 lists a name once, even if it occurs three times. The element is
            // moved only after its name was last read.
            if (++seen[category.category] == 2) duplicates.push_back(category.category);
            if (seen[category.category] == 1) unique.push_back(std::move(category));
        }
        if (!duplicates.empty()) {
            // Seen only by the outputs registered before this one.
            Log([&] {
                    std::string text = "Output config '" + Engine::Detail::DemangleTypeName(typeid(configObject).name()) +
                                       "' contains duplicate categories:\n";
                    for (const auto& d : duplicates) text += d + "\n";
                    return text + "First found category will be used and duplicates will be removed. Remove duplicates "
                                  "from config to get rid of this warning.";
                },
                DefaultPriority, Severity::Warning);
        }
        prepared->sortedCategories = std::move(unique);
    }
    // Only the working list loses the built-in entry; the member still holds it.
    if (config->DisableBuiltInOutput() && builtInOutputConfiguration_) std::erase(list, builtInOutputConfiguration_);
    list.push_back(std::move(prepared));
    return true;
}

Logger::Entry Logger::Remove(std::vector<Entry>& list, const ConfigPtr& config) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e->config == config; });
    if (it == list.end()) return nullptr;
    // This copy keeps the output object alive after the erase, so Add can hand it to a successor.
    Entry removed = *it;
    const bool disabled = (*it)->config->DisableBuiltInOutput();
    list.erase(it);
    // The built-in entry returns only when the last config that disabled it is gone and it is not
    // already listed.
    if (disabled && builtInOutputConfiguration_ &&
        std::none_of(list.begin(), list.end(), [](const Entry& e) { return DisablesBuiltIn(*e); }) &&
        std::find(list.begin(), list.end(), builtInOutputConfiguration_) == list.end())
        list.push_back(builtInOutputConfiguration_);
    return removed;
}

void Logger::Publish(std::vector<Entry> list) {
    auto snapshot = std::make_shared<Snapshot>();
    for (const Entry& entry : list) {
        if (DisablesBuiltIn(*entry)) {
            snapshot->defaultConfiguration = entry;
            break;
        }
    }
    if (!snapshot->defaultConfiguration) snapshot->defaultConfiguration = builtInOutputConfiguration_;
    snapshot->list = std::move(list);
    // Snapshot and version change under one lock, so a reader holding it gets a matching pair. The
    // snapshot is never modified after this.
    std::lock_guard lock(snapshotMutex_);
    snapshot_ = std::move(snapshot);
    version_.store(++publishedVersions, std::memory_order_release);
}

namespace {

// One cache per thread serves all loggers, so switching between loggers refreshes it. The pointers
// are untyped because Snapshot is private to Logger. A thread that stops logging keeps its last
// snapshot, and the outputs in it, alive.
struct SnapshotCache {
    std::uint64_t version = 0;
    std::shared_ptr<const void> snapshot;
    int borrowers = 0;
    std::vector<std::shared_ptr<const void>> retired;  // replaced while borrowed
};

SnapshotCache& ThreadSnapshotCache() {
    thread_local SnapshotCache cache;
    return cache;
}

// Trivial, so it can still be read while the thread's objects are torn down.
thread_local bool formatBuffersGone = false;

// Used as a stack: `inUse` is the index of the next free text.
struct FormatBuffers {
    static constexpr int Depth = 4;
    std::string texts[Depth];
    int inUse = 0;
    ~FormatBuffers() { formatBuffersGone = true; }
};

FormatBuffers* ThreadFormatBuffers() {
    // Touching the buffers after their destructor ran would be undefined, so late messages get a
    // text of their own.
    if (formatBuffersGone) return nullptr;
    thread_local FormatBuffers buffers;
    return &buffers;
}

}  // namespace

Logger::FormatBuffer::FormatBuffer() : text_(nullptr) {
    FormatBuffers* buffers = ThreadFormatBuffers();
    // Up to four nested messages use the kept texts; a fifth allocates its own.
    if (buffers != nullptr && buffers->inUse < FormatBuffers::Depth) {
        text_ = &buffers->texts[buffers->inUse++];
        return;
    }
    own_ = std::make_unique<std::string>();
    text_ = own_.get();
}

Logger::FormatBuffer::~FormatBuffer() {
    if (own_ != nullptr) return;
    // Buffers are scoped locals and end in reverse order, so lowering the count frees exactly the
    // text this one took.
    if (FormatBuffers* buffers = ThreadFormatBuffers()) --buffers->inUse;
}

// Runs once for each admitting output. The view points into this buffer's text and must not
// outlive it.
std::string_view Logger::FormatBuffer::Format(const MessageArgs& args) const {
    args.FormatInto(*text_);
    return *text_;
}

std::shared_ptr<const Logger::Snapshot> Logger::Current() const {
    SnapshotCache& cache = ThreadSnapshotCache();
    if (cache.version != version_.load(std::memory_order_acquire)) {
        std::shared_ptr<const Snapshot> fresh;
        {
            std::lock_guard lock(snapshotMutex_);
            fresh = snapshot_;
            // Read again under the mutex, because another version may have been published since
            // the check above. Relaxed is enough here, as the mutex gives the ordering.
            cache.version = version_.load(std::memory_order_relaxed);
        }
        // A message further up this thread's stack holds a raw pointer to the old snapshot, so it
        // is set aside instead of released.
        if (cache.borrowers > 0 && cache.snapshot) cache.retired.push_back(std::move(cache.snapshot));
        cache.snapshot = std::move(fresh);
    }
    return std::static_pointer_cast<const Snapshot>(cache.snapshot);
}

Logger::Borrowed::Borrowed(const Logger& logger) {
    SnapshotCache& cache = ThreadSnapshotCache();
    // Called for its effect on the cache; the returned pointer is dropped.
    if (cache.version != logger.version_.load(std::memory_order_acquire)) logger.Current();
    snapshot = static_cast<const Snapshot*>(cache.snapshot.get());
    // From here on a refresh retires this snapshot instead of freeing it.
    ++cache.borrowers;
}

Logger::Borrowed::~Borrowed() {
    SnapshotCache& cache = ThreadSnapshotCache();
    if (--cache.borrowers == 0) cache.retired.clear();
}

void Logger::AddConfig(const ConfigPtr& config) {
    std::lock_guard lock(writer_);
    std::vector<Entry> list = CurrentList();
    // A refused config publishes nothing, so the version does not change and no thread refreshes.
    if (Add(list, config)) Publish(std::move(list));
}

void Logger::RemoveConfig(const ConfigPtr& config) {
    std::lock_guard lock(writer_);
    std::vector<Entry> list = CurrentList();
    Remove(list, config);
    Publish(std::move(list));
}

void Logger::OnLoaderChanged(const ConfigPtr& newConfig, const ConfigPtr& oldConfig) {
    std::lock_guard lock(writer_);
    std::vector<Entry> list = CurrentList();
    // Removed first and passed on, so a reloaded config with the same output type keeps its output
    // object.
    Entry removed = oldConfig ? Remove(list, oldConfig) : nullptr;
    // Warnings logged by Add still go through the old snapshot, since the new list is published
    // last.
    if (newConfig) Add(list, newConfig, removed);
    bool autogenerate = false;
    // All loaders are asked again, because the setting is shared and one of them is enough to turn
    // it on.
    for (const auto& loader : loaders_) autogenerate = autogenerate || loader->AutogenerateCategories();
    SetAutogenerateCategories(autogenerate);
    // One replacement: a message logged meanwhile sees the old list or the new.
    Publish(std::move(list));
}

std::shared_ptr<const Logger::OutputConfiguration> Logger::DefaultOutputConfiguration() const {
    return Current()->defaultConfiguration;
}

// Returns a copy of the list, which later changes do not affect.
std::vector<std::shared_ptr<const Logger::OutputConfiguration>> Logger::OutputConfigurations() const { return CurrentList(); }

}  // namespace Lumora::FilteredLogger
