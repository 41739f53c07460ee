#pragma once
// The SDK bridge writes its banner line at error level on purpose; tests that
// expect a run without errors leave that line out.
#include <cstddef>

#include "engine/testing/LogCapture.h"

namespace TestSupport {

inline std::size_t ErrorsBesidesTheBannerLine(const Engine::Testing::LogCapture& log) {
    return log.Count(Engine::LogType::Error) - log.CountContaining(Engine::LogType::Error, "BANNER ADS SHOW---------");
}

}  // namespace TestSupport
