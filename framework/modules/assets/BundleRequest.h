/*
 * Carries the result of a bundle load and turns the base request's raise hooks into events typed
 * for bundles, whose listeners receive this request and read the bundle from it.
 */
#pragma once
#include <memory>

#include "framework/modules/assets/AssetRequest.h"
#include "framework/modules/assets/IBundleRequest.h"

namespace Lumora::Assets {

class BundleRequest : public AssetRequest, public IBundleRequest {
public:
    const std::shared_ptr<Engine::AssetBundle>& Bundle() const override { return bundle_; }
    // Only stores the pointer and raises no event. The bundle must be set before RaiseFinished, or
    // listeners will read a null one.
    void SetBundle(std::shared_ptr<Engine::AssetBundle> bundle) { bundle_ = std::move(bundle); }
    Engine::Event<IBundleRequest&>& ProgressUpdated() override { return progressUpdated_; }
    Engine::Event<IBundleRequest&>& Finished() override { return finished_; }

protected:
    void RaiseProgressUpdated() override { progressUpdated_.Invoke(*this); }
    void RaiseFinished() override { finished_.Invoke(*this); }

private:
    std::shared_ptr<Engine::AssetBundle> bundle_;
    Engine::Event<IBundleRequest&> progressUpdated_;
    Engine::Event<IBundleRequest&> finished_;
};

}  // namespace Lumora::Assets
