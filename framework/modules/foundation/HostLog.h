#pragma once
#include <string_view>

#include "engine/log/Log.h"

namespace Lumora::HostLog {

// The service host, configuration tools and file and web utilities log
// through here, so the destination is chosen in one place.
inline void Info(std::string_view message) { Engine::Log::Info(message); }
inline void Warning(std::string_view message) { Engine::Log::Warning(message); }
inline void Error(std::string_view message) { Engine::Log::Error(message); }

}  // namespace Lumora::HostLog
