#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/modules/advertisements_interface/IAdUnitProvider.h"
#include "framework/modules/advertisements_interface/ISelectorMarker.h"

namespace Lumora::Advertisements {

// Picks (and usually prepares) one provider of a format.
template <class T>
class ISelector : public virtual ISelectorMarker {
public:
    using ProviderPtr = std::shared_ptr<IAdUnitProvider<T>>;

    // A completed task with no provider: nothing could be selected.
    // `immediate`: a show waits for the answer.
    virtual Engine::Task<ProviderPtr> SelectProvider(const std::vector<ProviderPtr>& providers, std::string placement,
                                                     bool immediate, Engine::CancellationToken cancellationToken) = 0;
    // Told every finished show.
    virtual void OnFinished(const std::shared_ptr<T>& result) = 0;
};

}  // namespace Lumora::Advertisements
