/*
 * Ends a running load early; a finished one keeps its bundle.
 */
#include "engine/media/AssetBundleLoadOperation.h"

namespace Engine {

void AssetBundleLoadOperation::Abandon() {
    if (done_) return;
    done_ = true;
    bundle_.reset();
}

}  // namespace Engine
