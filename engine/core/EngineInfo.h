#pragma once

namespace Engine {

// The engine's own name (the word its log lines and tools are known by), its
// version, and the name it gives its preference store.
struct EngineInfo {
    static constexpr const char* ProductName = "Engine";
    static constexpr const char* Version = "1.0.0";
    static constexpr const char* PrefsName = "Prefs";
};

}  // namespace Engine
