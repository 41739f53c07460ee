#pragma once
#include <map>
#include <string>

namespace Lumora::CrossPromo::WaterfallSource::ApiConnector::Networking {

// An API path whose tokens, a word in braces ("{productId}"), are replaced by
// the parameter stored under the token itself, braces included.
class Route {
public:
    explicit Route(std::string pattern, std::map<std::string, std::string> parameters = {})
        : Pattern(std::move(pattern)), Parameters(std::move(parameters)) {}

    // Throws std::out_of_range naming a token without a parameter.
    std::string Build() const;
    std::string ToString() const { return Build(); }

    std::string Pattern;
    std::map<std::string, std::string> Parameters;
};

}  // namespace Lumora::CrossPromo::WaterfallSource::ApiConnector::Networking
