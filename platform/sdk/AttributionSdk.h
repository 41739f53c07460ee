#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/WorldSystem.h"
#include "platform/sdk/AdRevenueRecord.h"
#include "platform/sdk/AttributionDictionary.h"
#include "platform/sdk/FrameScheduledCalls.h"
#include "platform/sdk/IConversionDataListener.h"
#include "platform/sdk/JsonLinesFile.h"

namespace Platform {

// Stand-in of the attribution SDK: `world.GetSystem<AttributionSdk>()`. Every
// call is kept in memory; from `startSDK` on, each send is also appended to
// "analytics/attribution.jsonl" in the persistent data folder (earlier sends
// stay in memory, marked not sent, as the SDK sends nothing before its start).
// One frame after the start it answers the listener on the main thread from
// AttributionSdkSettings. Calls may come from any thread (ad revenue arrives
// on the impression thread).
class AttributionSdk final : public Engine::WorldSystem {
public:
    using StringMap = std::map<std::string, std::string>;
    static constexpr const char* DeviceIdPrefsKey = "SimulatedAttributionId";

    struct Call {
        std::string method;
        nlohmann::ordered_json arguments;
        bool sent = false;
    };

    explicit AttributionSdk(Engine::World& world);
    ~AttributionSdk() override;

    Engine::FramePhaseMask Phases() const override { return Engine::PhaseBit(Engine::FramePhase::AfterUpdate); }
    void OnFramePhase(Engine::FramePhase phase) override;

    void initSDK(std::string_view devKey, std::string_view appId, IConversionDataListener* listener);
    void setIsDebug(bool debug);
    void enableTCFDataCollection(bool enabled);
    void startSDK();
    void setCustomerUserId(std::string_view id);
    void setAppInviteOneLinkID(std::string_view oneLinkId);
    void updateServerUninstallToken(std::string_view token);
    void sendEvent(std::string_view eventName, const StringMap& eventValues);
    void logAdRevenue(const AdRevenueRecord& record, const StringMap& additionalParameters);
    void setAdditionalData(const StringMap& customData);
    // Made once per install and kept in the prefs.
    std::string getAppsFlyerId();
    // Throws std::invalid_argument when the text is not a JSON object.
    static AttributionDictionary CallbackStringToDictionary(std::string_view json);

    // A listener that goes away stops the answers to it.
    void RemoveListener(const IConversionDataListener* listener);

    std::vector<Call> calls() const;
    std::size_t CallCount(std::string_view method) const;
    bool started() const;
    std::filesystem::path LogFile() const;

private:
    void Record(std::string method, nlohmann::ordered_json arguments, bool isSend);
    void Answer();

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    IConversionDataListener* listener_ = nullptr;
    bool started_ = false;
    std::optional<std::string> deviceId_;
    std::string newDeviceId_;  // stored when the folder has none yet
    std::unique_ptr<JsonLinesFile> file_;
    FrameScheduledCalls answers_;
};

}  // namespace Platform
