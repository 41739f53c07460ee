#pragma once

namespace Lumora::Firebase {

enum class FetchStatus { Ready = 0, Running = 1, Success = 2, Fail = 3 };

// "Ready", "Running", "Success", "Fail".
const char* ToString(FetchStatus status);

}  // namespace Lumora::Firebase
