#pragma once
#include <mutex>
#include <string>

namespace Engine {
class ApplicationPaths;
}

namespace Lumora::Host {

// The application's paths, cached at start-up so that any thread may read them.
class Application {
public:
    static constexpr bool ApplicationIsPlaying = true;
    static constexpr bool IsDevelopmentBuild = false;

    // Start-up hook before the first scene loads.
    static void CacheRuntimeValues(const Engine::ApplicationPaths& paths);

    static std::string DataPath();
    static std::string PersistentDataPath();
    static std::string TemporaryCachePath();
    static std::string StreamingAssetsPath();
    static bool IsBatchMode();
    static void SetDataPath(std::string path);
    static void SetPersistentDataPath(std::string path);
    static void SetTemporaryCachePath(std::string path);
    static void SetStreamingAssetsPath(std::string path);
    static void SetIsBatchMode(bool value);

private:
    struct Values {
        std::string dataPath;
        std::string persistentDataPath;
        std::string temporaryCachePath;
        std::string streamingAssetsPath;
        bool isBatchMode = false;
    };
    static Values& Get();
    static std::mutex& Mutex();
};

}  // namespace Lumora::Host
