#pragma once

namespace Engine {

// The engine's own name and version, as tools show them, and the name it
// gives its preference store.
struct EngineInfo {
    static constexpr const char* Name = "Engine";
    static constexpr const char* Version = "1.0.0";
    static constexpr const char* PrefsName = "Prefs";
};

}  // namespace Engine
