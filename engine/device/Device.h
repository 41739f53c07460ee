#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"

namespace Engine {

// AutoRotation: the screen follows the device (read DeviceOrientation).
enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
// What kind of platform the game runs on: a phone or tablet (touches), a
// desktop (mouse) or the development editor.
enum class PlatformKind { Mobile, Desktop, Editor };
// How the device itself is held.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// Facts about the device the game runs on; each World owns one. Defaults
// describe a portrait phone-sized screen on this desktop; tests and the runner
// set what they need. Argument errors throw std::invalid_argument.
class Device {
public:
    Device();  // desktop defaults; locale from the environment, OS from uname

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);  // both > 0; the safe area becomes the full screen
    float Dpi() const { return dpi_; }
    void SetDpi(float dpi);  // > 0
    // In pixels, origin at the bottom left.
    Rect SafeArea() const { return safeArea_; }
    void SetSafeArea(Rect area);  // must lie within the screen
    ScreenOrientation Orientation() const { return orientation_; }
    void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
    DeviceOrientation PhysicalOrientation() const { return physicalOrientation_; }
    void SetPhysicalOrientation(DeviceOrientation orientation) { physicalOrientation_ = orientation; }

    const std::string& OperatingSystem() const { return operatingSystem_; }
    void SetOperatingSystem(std::string text) { operatingSystem_ = std::move(text); }
    const std::string& DeviceModel() const { return deviceModel_; }
    void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }
    // The package that installed the app; empty when unknown (side-loaded, desktop).
    const std::string& InstallerName() const { return installerName_; }
    void SetInstallerName(std::string name) { installerName_ = std::move(name); }
    // Mobile unless a test or tool says otherwise.
    PlatformKind platformKind() const { return platformKind_; }
    void SetPlatformKind(PlatformKind kind) { platformKind_ = kind; }

    // Texture format codes the graphics device cannot sample (none by default);
    // textures asked in such a format are decompressed.
    const std::vector<int>& UnsupportedTextureFormats() const { return unsupportedTextureFormats_; }
    void SetUnsupportedTextureFormats(std::vector<int> codes) { unsupportedTextureFormats_ = std::move(codes); }
    bool SupportsTextureFormat(int code) const;

    // Language tag such as "en-US" or "de"; empty for the invariant culture.
    const std::string& Locale() const { return locale_; }
    const std::string& Language() const { return language_; }  // "en"
    const std::string& Region() const { return region_; }      // "US"; empty when the tag has none
    // Takes a tag ("pt-BR") or a POSIX name ("pt_BR.UTF-8@euro"); "C", "POSIX" and "" mean invariant.
    void SetLocale(std::string_view tagOrPosixName);

    // The language tag of the first set variable of LC_ALL, LC_MESSAGES, LANG
    // (as the C library picks them), e.g. "en_GB.UTF-8" gives "en-GB".
    static std::string LocaleFromEnvironment();
    static std::string TagFromPosixName(std::string_view name);

private:
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    float dpi_ = 420.0f;
    Rect safeArea_{0.0f, 0.0f, 1080.0f, 1920.0f};
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    DeviceOrientation physicalOrientation_ = DeviceOrientation::Portrait;
    std::string operatingSystem_;
    std::string deviceModel_ = "Desktop";
    std::string installerName_;
    PlatformKind platformKind_ = PlatformKind::Mobile;
    std::string locale_, language_, region_;
    std::vector<int> unsupportedTextureFormats_;
};

}  // namespace Engine
