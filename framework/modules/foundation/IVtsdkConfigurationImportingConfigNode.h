#pragma once
#include "framework/modules/foundation/IVtsdkConfigurationImporter.h"

namespace Lumora::Config {

// A configuration node that can take its values from the publisher SDK's configuration.
class IVtsdkConfigurationImportingConfigNode {
public:
    virtual ~IVtsdkConfigurationImportingConfigNode() = default;
    // Whether the import succeeded.
    virtual bool ImportConfigurationFromVtsdk(const IVtsdkConfigurationImporter& importer) = 0;
};

}  // namespace Lumora::Config
