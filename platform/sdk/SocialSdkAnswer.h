#pragma once
#include <map>
#include <string>
#include <vector>

namespace Platform {

// What the social SDK answers a login, graph request, share or invite with;
// each caller reads the fields of its kind.
struct SocialSdkAnswer {
    std::string error;
    bool cancelled = false;
    std::map<std::string, std::string> resultDictionary;
    std::string rawResult;
    // Login.
    std::string authenticationToken;
    std::string userId;
    std::string accessToken;
    std::string expirationTime;  // round-trip date-time text
    std::vector<std::string> permissions;
    // Graph request.
    std::vector<std::string> resultList;
    // Share.
    std::string postId;
    // Invite.
    std::string requestId;
    std::vector<std::string> recipients;
};

}  // namespace Platform
