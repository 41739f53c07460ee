#pragma once

namespace Engine {

// The engine's own name, the word its log lines and tools are known by.
struct EngineInfo {
    static constexpr const char* ProductName = "Engine";
};

}  // namespace Engine
