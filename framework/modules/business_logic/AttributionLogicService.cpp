/*
 * Collects the versions of a few named modules from the build's module list and hands them to the
 * attribution service as extra data. Initialisation starts the send only when that service is
 * present. The send builds a fresh map each time and logs a standard exception instead of passing
 * it on to the caller.
 */
#include "framework/modules/business_logic/AttributionLogicService.h"

#include <array>
#include <exception>
#include <span>
#include <optional>
#include <typeinfo>

#include "engine/core/Component.h"
#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/foundation/CoreModuleInfo.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::BusinessLogic {
namespace {

constexpr const char* AttributionLogicName = "AttributionLogicService";

// The module's version before any "/", normalised; none when the build lacks it.
std::optional<std::string> AttributionModuleVersion(std::string_view moduleId) {
    const auto& modules = ModuleInfo::CoreModuleInfo::Modules();
    const auto* module = modules.Find(moduleId);
    if (module == nullptr) return std::nullopt;
    return module->Version().ToString();
}

}  // namespace

void AttributionLogicService::InitializeService() {
    if (::Core::GetService<Attribution::IAttributionService>()) SendAdditionalData();
}

std::map<std::string, std::string> AttributionLogicService::AdditionalData() {
    const std::optional<std::string> ironSource = AttributionModuleVersion("ironsource");
    const std::optional<std::string> maxVersion = AttributionModuleVersion("applovin_max");
    const std::optional<std::string> facade = AttributionModuleVersion("orvex_facade");
    // The ironsource module alone decides the label: with facade version 1.2.0 and no ironsource,
    // "orvex" becomes "1.2.0 AL", and with neither module it becomes "- AL".
    const std::string mediation = ironSource ? "IS" : "AL";
    // When both mediation modules are present, ironsource supplies "ads". A module that is not in
    // the build leaves its value empty but keeps its key, so data.at("orvex") in the caller finds
    // an entry whatever the build carries.
    return {
        {"ads", ironSource ? *ironSource : maxVersion.value_or("")},
        {"af", AttributionModuleVersion("appsflyer_sdk").value_or("")},
        {"orvex", (facade ? *facade : std::string("-")) + " " + mediation},
    };
}

void AttributionLogicService::SendAdditionalData() {
    Log::InfoFormat("{0} :: {1}", AttributionLogicName, "SendAdditionalData");
    try {
        const std::map<std::string, std::string> data = AdditionalData();
        Log::InfoFormat("{0} :: {1} :: orvex :: {2}", AttributionLogicName, "SendAdditionalData", data.at("orvex"));
        // The service is looked up again here, so if it is gone by now the send is skipped without
        // an error.
        if (auto attribution = ::Core::GetService<Attribution::IAttributionService>()) attribution->SetAdditionalData(data);
    } catch (const std::exception& e) {
        // A C++ exception carries no stack: its type stands in for it.
        const std::string type = Engine::Detail::DemangleTypeName(typeid(e).name());
        const std::array<Log::FormatArg, 4> args{AttributionLogicName, "SendAdditionalData", e.what(), type};
        Log::ErrorFormat("{0} :: {1} :: Error while sending AppsFlyer Additional Metadata.\n{2}\n{3}",
                         std::span<const Log::FormatArg>(args));
    }
}

}  // namespace Lumora::BusinessLogic
