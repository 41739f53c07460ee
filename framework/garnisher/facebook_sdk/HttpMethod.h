#pragma once

namespace Lumora::Plugins::Social {

// The method of a graph request.
enum class HttpMethod : int {
    Get = 0,
    Post = 1,
    Delete = 2,
};

}  // namespace Lumora::Plugins::Social
