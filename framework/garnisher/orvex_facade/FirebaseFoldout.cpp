/*
 * Adds two buttons to a tester panel and runs their actions. The first builds three sample
 * parameters and logs an event through the analytics service; the second starts a remote-config
 * fetch whose outcome arrives in callbacks. Both look up their service at the press, so a service
 * that appears after the panel was filled is still found.
 */
#include "framework/garnisher/orvex_facade/FirebaseFoldout.h"

#include <cstdint>

#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfigService.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::TesterGUI::Orvex {

void FirebaseFoldout::FillContent(const std::shared_ptr<IElementFactory>& factory) {
    // Stored before the check, so a null factory releases the previous one and adds no buttons.
    factory_ = factory;
    if (!factory) return;
    // A shared pointer captured by a button would form a cycle with the factory and keep both
    // alive.
    std::weak_ptr<IElementFactory> weak = factory;
    factory->AddButton("Test Event", [weak] {
        if (auto target = weak.lock()) TestEvent(*target);
    });
    factory->AddButton("Fetch Remote Config", [weak] {
        if (auto target = weak.lock()) FetchRemoteConfig(*target);
    });
}

void FirebaseFoldout::TestEvent(IElementFactory& factory) {
    auto service = ::Core::GetService<Firebase::IFirebaseService>();
    factory.AddLabel("  var service = Core.GetService<IFirebaseService>(); return exists ? " +
                     std::string(Engine::TextFormat::BoolText(service != nullptr)));
    Firebase::FirebaseParameters parameters;
    // The argument types pick the variant's alternative: 1.0f is held as float, the explicit
    // std::string as text, and 15 as std::int32_t.
    parameters.TryAdd("keyA", 1.0f);
    parameters.TryAdd("keyB", std::string("val2"));
    parameters.TryAdd("keyC", std::int32_t{15});
    factory.AddLabel(R"(valueDict =  { { "keyA", 1.0f }, { "keyB", "val2" }, { "keyC", 15 } };)");
    factory.AddLabel(R"(Core.GetService<IFirebaseService>().LogEvent("testEvent", valueDict)");
    // Without a service the labels still appear and only the sending is skipped.
    if (service) service->LogEvent(TestEventName, parameters);
}

void FirebaseFoldout::FetchRemoteConfig(IElementFactory& factory) {
    auto remoteConfig = ::Core::GetService<Firebase::IFirebaseRemoteConfigService>();
    if (!remoteConfig) {
        Log::Info("No FirebaseRemoteConfig");
        return;
    }
    // Neither callback captures anything, so both may run after the panel or its factory is gone.
    remoteConfig->FetchRemoteConfig(
        [](const Firebase::RemoteConfigValues& values) {
            Engine::Log::Info("[FirebaseTester]: Config Received :\n");
            for (const auto& [key, value] : values) Engine::Log::Info("Firebase: " + key + "=" + value);
        },
        [] { Engine::Log::Info("[FirebaseTester]: Fetch failed"); });
    factory.LogResult("Core.GetService<IFirebaseRemoteConfigService>().FetchRemoteConfig(); called");
}

}  // namespace Lumora::TesterGUI::Orvex
