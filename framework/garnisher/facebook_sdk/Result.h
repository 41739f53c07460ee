#pragma once
#include <map>
#include <string>

#include "platform/sdk/SocialSdkAnswer.h"

namespace Lumora::Facebook {

// The social SDK's answer to a call, copied. The text form leaves out the raw
// answer, which may carry tokens.
class Result {
public:
    Result() = default;
    explicit Result(const Platform::SocialSdkAnswer& answer)
        : Error(answer.error), Cancelled(answer.cancelled), ResultDictionary(answer.resultDictionary),
          RawResult(answer.rawResult) {}
    virtual ~Result() = default;

    std::string Error;
    bool Cancelled = false;
    std::map<std::string, std::string> ResultDictionary;
    std::string RawResult;

    virtual std::string ToString() const;
};

}  // namespace Lumora::Facebook
