/*
 * Separates conversion data not yet answered from data received or failed.
 */
#pragma once

namespace Lumora::Attribution {

enum class ConversionStatus : int {
    Unspecified = 0,
    Received = 1,
    Failed = 2,
};

}  // namespace Lumora::Attribution
