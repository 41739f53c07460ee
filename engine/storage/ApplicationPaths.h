#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The application's folders: the packaged data (read-only), the persistent
// data (saves, caches that must survive), the temporary cache and the
// streaming assets. A World owns one; the runner and tests redirect it.
class ApplicationPaths {
public:
    ApplicationPaths() = default;

    // XDG defaults for an application name: persistent data under
    // $XDG_DATA_HOME (or ~/.local/share), the cache under $XDG_CACHE_HOME (or
    // ~/.cache), logs under $XDG_STATE_HOME (or ~/.local/state), the packaged
    // data found next to the executable or in the source tree.
    static ApplicationPaths Defaults(std::string_view applicationName);

    // The packaged data folder: "data" next to the executable, then
    // "../share/<application>/data", then the source tree's "data".
    static std::filesystem::path FindPackagedData(std::string_view applicationName);

    // Moves every writable folder under one root ("<root>/persistent",
    // "<root>/cache", "<root>/logs").
    void RedirectTo(const std::filesystem::path& root);

    const std::filesystem::path& DataPath() const { return dataPath_; }
    const std::filesystem::path& PersistentDataPath() const { return persistentDataPath_; }
    const std::filesystem::path& TemporaryCachePath() const { return temporaryCachePath_; }
    const std::filesystem::path& StreamingAssetsPath() const { return streamingAssetsPath_; }
    const std::filesystem::path& LogsPath() const { return logsPath_; }
    bool IsBatchMode() const { return batchMode_; }

    void SetDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }
    void SetPersistentDataPath(std::filesystem::path path) { persistentDataPath_ = std::move(path); }
    void SetTemporaryCachePath(std::filesystem::path path) { temporaryCachePath_ = std::move(path); }
    void SetStreamingAssetsPath(std::filesystem::path path) { streamingAssetsPath_ = std::move(path); }
    void SetBatchMode(bool batchMode) { batchMode_ = batchMode; }

private:
    std::filesystem::path dataPath_;
    std::filesystem::path persistentDataPath_;
    std::filesystem::path temporaryCachePath_;
    std::filesystem::path streamingAssetsPath_;
    std::filesystem::path logsPath_;
    bool batchMode_ = false;
};

}  // namespace Engine
