/*
 * Fills the tokens of a path pattern in one pass from left to right and copies the text between
 * them unchanged, so braces inside a parameter's value are not expanded again.
 */
#include "framework/modules/cross_promotion/networking/api_connector/Route.h"

#include <regex>
#include <stdexcept>

namespace Lumora::CrossPromo::WaterfallSource::ApiConnector::Networking {

std::string Route::Build() const {
    static const std::regex token(R"(\{\w+\})");
    std::string out;
    auto last = Pattern.cbegin();
    for (std::sregex_iterator it(Pattern.cbegin(), Pattern.cend(), token), end; it != end; ++it) {
        const std::string key = it->str();
        // The key keeps its braces: "apps/{id}" with "7" stored under "{id}" gives "apps/7".
        auto found = Parameters.find(key);
        if (found == Parameters.end())
            throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
        out.append(last, (*it)[0].first);
        out += found->second;
        last = (*it)[0].second;
    }
    out.append(last, Pattern.cend());
    return out;
}

}  // namespace Lumora::CrossPromo::WaterfallSource::ApiConnector::Networking
