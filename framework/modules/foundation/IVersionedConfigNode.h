#pragma once

namespace Lumora::Config {

// A configuration node that can bring values written by older builds up to date.
class IVersionedConfigNode {
public:
    virtual ~IVersionedConfigNode() = default;
    // Whether it changed the node.
    virtual bool UpgradeVersion() = 0;
};

}  // namespace Lumora::Config
