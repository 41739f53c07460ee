/*
 * Keeps one process-wide copy of the application's paths and batch-mode flag behind a single
 * mutex. CacheRuntimeValues fills the five fields in one locked step, and the macro-made getters
 * and setters lock the same mutex for one field at a time. Until something is stored, the strings
 * are empty and the flag is false.
 */
#include "framework/modules/foundation/Application.h"

#include "engine/storage/ApplicationPaths.h"

namespace Lumora::Host {

// Hands out a bare reference to the shared values, so the caller must hold Mutex() for as long as
// it uses it.
Application::Values& Application::Get() {
    static Values values;
    return values;
}

std::mutex& Application::Mutex() {
    static std::mutex mutex;
    return mutex;
}

void Application::CacheRuntimeValues(const Engine::ApplicationPaths& paths) {
    // The mutex is not recursive: calling a setter such as SetDataPath from here would deadlock,
    // hence the direct field writes.
    std::lock_guard lock(Mutex());
    Values& values = Get();
    values.dataPath = paths.DataPath().string();
    values.persistentDataPath = paths.PersistentDataPath().string();
    values.temporaryCachePath = paths.TemporaryCachePath().string();
    values.streamingAssetsPath = paths.StreamingAssetsPath().string();
    values.isBatchMode = paths.IsBatchMode();
}

// The getter returns by value, so the copy is finished before the lock is released.
#define LUMORA_APPLICATION_VALUE(Type, Name, field)     \
    Type Application::Name() {                          \
        std::lock_guard lock(Mutex());                  \
        return Get().field;                             \
    }                                                   \
    void Application::Set##Name(Type value) {           \
        std::lock_guard lock(Mutex());                  \
        Get().field = std::move(value);                 \
    }

LUMORA_APPLICATION_VALUE(std::string, DataPath, dataPath)
LUMORA_APPLICATION_VALUE(std::string, PersistentDataPath, persistentDataPath)
LUMORA_APPLICATION_VALUE(std::string, TemporaryCachePath, temporaryCachePath)
LUMORA_APPLICATION_VALUE(std::string, StreamingAssetsPath, streamingAssetsPath)
LUMORA_APPLICATION_VALUE(bool, IsBatchMode, isBatchMode)
#undef LUMORA_APPLICATION_VALUE

}  // namespace Lumora::Host
