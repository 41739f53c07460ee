#pragma once
#include <string>

namespace Lumora::Firebase {

// What a platform's listener reports, always entered on the main thread.
template <class T>
class IFirebaseFetchCallbacksHandler {
public:
    virtual ~IFirebaseFetchCallbacksHandler() = default;
    virtual void OnInitializeSucceeded() = 0;
    virtual void OnFetchSucceeded(const T& fetchData) = 0;
    virtual void OnFetchFailed(const std::string& error) = 0;
    virtual void OnValuesUpdated(const T& fetchData) = 0;
};

}  // namespace Lumora::Firebase
