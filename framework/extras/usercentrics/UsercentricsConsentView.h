#pragma once
#include <memory>
#include <optional>

#include "engine/tasks/TaskCompletionSource.h"
#include "framework/extras/usercentrics/UsercentricsNativeProxyWrapper.h"
#include "framework/modules/consent/IConsentView.h"

namespace Lumora::Privacy::Usercentrics {

// The legal consent view over the consent platform: the first layer when the
// platform needs it, the second as the consent-management screen. One answer
// pending per object; main thread.
class UsercentricsConsentView final : public IConsentView {
public:
    static constexpr const char* ClassName = "UsercentricsConsentView";

    ConsentType SupportedConsentTypes() const override { return ConsentType::Legal; }
    Engine::Task<ConsentViewResult> Show() override;
    Engine::Task<ConsentViewResult> ShowLegalConsentManagement() override;

private:
    Engine::Task<ConsentViewResult> ShowLayer(bool secondLayer);
    UsercentricsNativeProxyWrapper& NativeProxy();

    std::shared_ptr<UsercentricsNativeProxyWrapper> lazyNativeProxy_;
    std::optional<Engine::TaskCompletionSource<ConsentViewResult>> taskCompletionSource_;
};

}  // namespace Lumora::Privacy::Usercentrics
