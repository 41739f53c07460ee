#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Resources;
}

namespace Engine::DocUi {

// How a document's panel sits on the screen: its sorting order among the
// documents (higher draws and takes taps above) and the DPI its units are
// made for: the panel's scale is the device's DPI over it.
class PanelSettings {
public:
    std::string name;
    float sortingOrder = 0.0f;
    float referenceDpi = 160.0f;

    std::shared_ptr<PanelSettings> Copy() const { return std::make_shared<PanelSettings>(*this); }
    // Screen pixels per panel unit on a device of this DPI (1 without usable DPIs).
    float ScaleFor(float deviceDpi) const;

    // Reads packaged JSON ({"name", "sortingOrder", "referenceDpi"}); null
    // with one log line naming the resource when it is missing or broken.
    static std::shared_ptr<PanelSettings> Load(const Resources& resources, std::string_view resourceName);
};

}  // namespace Engine::DocUi
