#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace Lumora::Advertisements::DummyProvider {

class DummyAdConfiguration;

// What shows a simulated ad: a full-screen canvas or the banner box.
class IAdDisplayHandler {
public:
    virtual ~IAdDisplayHandler() = default;
    virtual Engine::Event<>& Shown() = 0;
    virtual Engine::Event<>& Clicked() = 0;
    virtual Engine::Event<>& Hidden() = 0;
    virtual void SetConfig(std::shared_ptr<DummyAdConfiguration> configuration) = 0;
    virtual void ShowAd(const std::string& placement) = 0;
    virtual void HideAd() = 0;
    virtual void Deinitialize() = 0;
};

}  // namespace Lumora::Advertisements::DummyProvider
