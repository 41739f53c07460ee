/*
 * Checks the facts a Device reports about screen, locale and installer, and how its setters guard
 * them. The locale test changes the process environment through a small helper that puts the old
 * values back when it goes out of scope, so the changes do not reach other tests. Names in POSIX
 * form become language tags, from which the device takes language and region.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sets environment variables for one test and restores them after.
class EnvironmentOverride {
public:
    // Notes the present value before changing it; a null value removes the variable.
    void Set(const char* name, const char* value) {
        saved_.push_back({name, Get(name)});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Undoes the changes last first. LC_ALL is set twice below: going backwards it is first
    // removed, the state after the first change, and then gets its original value. Going forwards,
    // the original would be lost.
    ~EnvironmentOverride() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    // Copies the text, as a later setenv may invalidate getenv's pointer, and keeps an unset
    // variable apart from an empty one.
    static std::optional<std::string> Get(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Device, DesktopDefaultsAreAPortraitPhoneScreen) {
    Engine::Device device;
    EXPECT_EQ(device.ScreenWidth(), 1080);
    EXPECT_EQ(device.ScreenHeight(), 1920);
    EXPECT_EQ(device.Dpi(), 420.0f);
    EXPECT_EQ(device.Orientation(), Engine::ScreenOrientation::Portrait);
    EXPECT_EQ(device.SafeArea().width, 1080.0f);
    EXPECT_EQ(device.SafeArea().height, 1920.0f);
    EXPECT_FALSE(device.OperatingSystem().empty());
    EXPECT_EQ(device.InstallerName(), "");
}

TEST(Device, LocaleTagsFromPosixNames) {
    struct Case {
        const char* name;
        const char* tag;
    };
    // The part after a dot or @ is cut and the country is put in capitals. C and POSIX name no
    // language, and malformed names give no tag either, such as a one-letter language or a country
    // with a space.
    const Case cases[] = {{"en_US.UTF-8", "en-US"}, {"de_DE@euro", "de-DE"}, {"pt-br", "pt-BR"}, {"fr", "fr"},
                          {"C", ""},          {"POSIX", ""},           {"C.UTF-8", ""},  {"", ""},
                          {"x_Y", ""},        {"en_U S", ""},          {"es_419", "es-419"}};
    for (const Case& c : cases) EXPECT_EQ(Engine::Device::TagFromPosixName(c.name), c.tag) << c.name;

    EnvironmentOverride env;
    // LC_ALL would win over LC_MESSAGES, which in turn wins over LANG.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", "de_AT.UTF-8");
    env.Set("LANG", "en_GB.UTF-8");
    Engine::Device device;
    EXPECT_EQ(device.Locale(), "de-AT");
    EXPECT_EQ(device.Language(), "de");
    EXPECT_EQ(device.Region(), "AT");
    env.Set("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(Engine::Device::LocaleFromEnvironment(), "ja-JP");
    device.SetLocale("it");
    EXPECT_EQ(device.Language(), "it");
    EXPECT_EQ(device.Region(), "");  // no country: callers fall back to their own
}

TEST(Device, SettersValidate) {
    Engine::Device device;
    device.SetScreenSize(1920, 1080);
    device.SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(device.SafeArea().width, 1920.0f);  // the safe area follows the new screen
    // 40 + 1000 fits the height of 1080; the 100 + 1000 tried next reaches 1100 and is refused.
    device.SetSafeArea(Engine::Rect(0.0f, 40.0f, 1920.0f, 1000.0f));
    EXPECT_EQ(device.SafeArea().y, 40.0f);
    EXPECT_THROW(device.SetSafeArea(Engine::Rect(0.0f, 100.0f, 1920.0f, 1000.0f)), std::invalid_argument);
    EXPECT_THROW(device.SetScreenSize(0, 100), std::invalid_argument);
    EXPECT_THROW(device.SetDpi(-1.0f), std::invalid_argument);
    EXPECT_EQ(device.ScreenWidth(), 1920);  // a rejected change leaves the facts alone
    device.SetInstallerName("com.android.vending");
    device.SetDeviceModel("Pixel 7");
    EXPECT_EQ(device.InstallerName(), "com.android.vending");
    EXPECT_EQ(device.DeviceModel(), "Pixel 7");
}

}  // namespace
