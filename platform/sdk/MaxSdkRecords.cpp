/*
 * Renders ad and error records as one-line text for people to read.
 */
#include "platform/sdk/MaxSdkRecords.h"

#include "engine/text/CompositeFormat.h"

namespace Platform {

std::string MaxAdInfo::ToString() const {
    // Placeholders follow the argument order, which puts the creative before the placement, unlike
    // the struct; keep both lists in step.
    return Engine::TextFormat::FormatComposite(
        "[AdInfo adUnitIdentifier: {0}, adFormat: {1}, networkName: {2}, creativeIdentifier: {3}, placement: {4}, "
        "revenue: {5}]",
        AdUnitIdentifier, AdFormat, NetworkName, CreativeIdentifier, Placement, Revenue);
}

std::string MaxErrorInfo::ToString() const {
    return Engine::TextFormat::FormatComposite(
        "[ErrorInfo code: {0}, message: {1}, adLoadFailureInfo: {2}, mediatedNetworkErrorMessage: {3}]", Code, Message,
        AdLoadFailureInfo, MediatedNetworkErrorMessage);
}

}  // namespace Platform
