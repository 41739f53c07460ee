/*
 * Resolves the configured consent views at start, shows them one after another when consent is
 * asked for, and stores and announces the answers. InitializeService builds the view list and the
 * mask of supported types, then starts the automatic ask, which goes through the same
 * AskForConsentAsync as a manual one. Answers from an ask and from the legal management screen
 * both end in ApplyConsents, which updates the store and raises the events. After a wait for a
 * view, the coroutines check a weak pointer to lifetime_ before they touch a member again.
 */
#include "framework/modules/consent/ConsentService.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "framework/extras/advertising_id/IAdvertisingIdService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Privacy {

namespace {

constexpr const char* kConsentConfigNodeName = "ConsentConfigNode";
// This text and the next also go out through askForConsentFailed_; the three after them are only
// returned in a ConsentViewResult.
constexpr const char* kConsentUnsupportedTypeError = "Unable to ask for consent. Unsupported consent type.";
constexpr const char* kConsentInvalidViewTypeError = "Configuration error. Invalid consent type for view.";
constexpr const char* kConsentSomeViewFailedError = "Error while showing consents in at least one consent view.";
constexpr const char* kConsentNoLegalViewError = "Unable to open consent management: legal consent view is not configured.";
constexpr const char* kConsentServiceGoneError = "The consent service stopped while a consent view was open.";

// False for None and for All, so a combined mask is turned away.
bool IsSingleConsentType(ConsentType type) {
    return type == ConsentType::Legal || type == ConsentType::AdvertisingIdentifier;
}

}  // namespace

// A view is ranked by its most important type: All holds Legal and gets 0, AdvertisingIdentifier
// alone gets 1. A mask with neither type gets the largest int and sorts last.
int ConsentService::PriorityIndex(ConsentType types) {
    for (std::size_t i = 0; i < ConsentPriority.size(); ++i)
        if (HasAllFlags(types, ConsentPriority[i])) return static_cast<int>(i);
    return std::numeric_limits<int>::max();
}

void ConsentService::InitializeService() {
    auto config = Core::Config();
    // Returning here leaves the view list empty and the supported mask at None, so a later ask for
    // either type is refused as unsupported.
    if (!config || !config->ContainsPropertyTreeKey(ConsentConfigNode::ConfigKey)) {
        Log::ErrorFormat("'{0}' is not set up. This is required for {1} to work.", kConsentConfigNodeName, ClassName);
        return;
    }
    configNode_ = config->GetConfigNode<ConsentConfigNode>(ConsentConfigNode::ConfigKey);
    const Utility::ReflectionUtility* types = config->Types();
    const Utility::TypeInfo* viewContract = types ? types->TypeOf<IConsentView>() : nullptr;
    for (const ConsentTypeViewConfiguration& entry : configNode_->consentTypeViewConfigurations) {
        // An empty name is a valid setting, not an error, so it is passed over without a log line.
        if (entry.consentViewTypeName.empty()) continue;
        const Utility::TypeInfo* type = types ? types->GetTypeIncludingFormerNames(entry.consentViewTypeName) : nullptr;
        // Only a creatable consent view counts as found.
        if (type == nullptr || viewContract == nullptr || type->IsAbstract() ||
            !Utility::ReflectionUtility::InheritsOrImplements(*type, *viewContract)) {
            Log::ErrorFormat("{0} consent view type '{1}' not found. Check '{2}'.", ClassName, entry.consentViewTypeName,
                             kConsentConfigNodeName);
            continue;
        }
        // One view class listed twice becomes one entry with the types joined, so it is shown once
        // per ask. Entries for Legal (1) and AdvertisingIdentifier (2) with the same class give a
        // single view with All (3).
        auto same = std::find_if(consentViewInfos_.begin(), consentViewInfos_.end(),
                                 [&](const ViewInfo& info) { return info.type == type; });
        if (same == consentViewInfos_.end()) consentViewInfos_.push_back({type, entry.consentType});
        else same->consentTypes |= entry.consentType;
        supportedConsentTypes_ |= entry.consentType;
    }
    // Stable: views of equal priority keep the configuration's order.
    std::stable_sort(consentViewInfos_.begin(), consentViewInfos_.end(), [](const ViewInfo& a, const ViewInfo& b) {
        return PriorityIndex(a.consentTypes) < PriorityIndex(b.consentTypes);
    });
    // Comes last because the ask reads the supported mask and the sorted view list. The task is
    // not awaited, so initialization does not wait for the user.
    AskForConsentAutomatically().Forget();
}

// InitializeService appends to the list and adds to the mask, so leftovers would mix with the next
// configuration. The stored consents are not cleared here.
void ConsentService::DeinitializeService() {
    consentViewInfos_.clear();
    supportedConsentTypes_ = ConsentType::None;
    didAskForConsent_.clear();
}

Engine::Task<void> ConsentService::AskForConsentAutomatically() {
    Log::InfoFormat("{0} {1}", ClassName, "AskForConsentAutomatically");
    ConsentType asked = ConsentType::None;
    if (configNode_) {
        // Types are gathered from the configuration, not from the resolved views. A type whose
        // only view was rejected at start is therefore still asked for, and AskForConsentAsync
        // reports it as unsupported.
        for (const ConsentTypeViewConfiguration& entry : configNode_->consentTypeViewConfigurations)
            if (entry.askForConsentAutomatically && !entry.consentViewTypeName.empty()) asked |= entry.consentType;
    }
    if (asked == ConsentType::None) co_return;
    // Nobody waits for this ask: its failure is reported here, not lost.
    std::optional<std::string> failure;
    // Taken before the wait, because lifetime_ itself cannot be read once the service is gone.
    const std::weak_ptr<const bool> alive = lifetime_;
    try {
        // The returned result is dropped on purpose: AskForConsentAsync has already raised
        // askForConsentFailed_ for the errors it returns while the service lives. Only exceptions
        // remain to be reported below.
        co_await AskForConsentAsync(asked);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    // Must come before the report, since raising the event touches a member.
    if (alive.expired()) co_return;
    if (failure) {
        Log::ErrorFormat("{0} {1} failed: {2}", ClassName, "AskForConsentAutomatically", *failure);
        askForConsentFailed_.Invoke(*failure);
    }
}

// Takes one single type. Legal answers come from the stored list and may be several or none, while
// the advertising identifier yields exactly one consent, worked out from the configuration or the
// identifier service, with an empty service identifier.
std::vector<Consent> ConsentService::GetConsents(ConsentType consentType) const {
    if (!IsSingleConsentType(consentType)) {
        Log::WarningFormat("{0} {1} invalid '{2}'. {1} method does not support '{2}' parameter in form of bitmask.",
                           ClassName, "GetConsents", "consentType");
        return {};
    }
    if (consentType == ConsentType::Legal) {
        std::vector<Consent> legal;
        for (const Consent& consent : consents_)
            if (consent.Type() == ConsentType::Legal) legal.push_back(consent);
        return legal;
    }
    bool markedUnavailable = false;
    if (configNode_) {
        for (const ConsentTypeViewConfiguration& entry : configNode_->consentTypeViewConfigurations)
            if (entry.consentType == ConsentType::AdvertisingIdentifier && entry.consentViewTypeName.empty())
                markedUnavailable = true;
    }
    if (markedUnavailable) return {Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Unavailable)};
    auto advertisingId = Core::GetService<AdvertisingId::IAdvertisingIdService>();
    if (!advertisingId) {
        // Unknown would keep those who wait for a known status waiting for ever.
        Log::WarningFormat("{0} {1} found no advertising identifier service: the consent is '{2}'.", ClassName,
                           "GetConsents", ToString(ConsentStatus::Unavailable));
        return {Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Unavailable)};
    }
    // The status is read from the identifier service on each call, so it does not depend on what
    // ApplyConsents stored.
    return {Consent(ConsentType::AdvertisingIdentifier, advertisingId->GetCachedConsentStatus())};
}

// Unknown covers both an identifier never answered and an empty one, because ApplyConsents does
// not store consents without an identifier.
ConsentStatus ConsentService::GetConsentStatus(const std::string& serviceId) const {
    for (const Consent& consent : consents_)
        if (consent.ServiceIdentifier() == serviceId) return consent.Status();
    return ConsentStatus::Unknown;
}

// For a combined mask each contained type must have been asked: All is true only once both Legal
// and AdvertisingIdentifier were. None gives false, as the loop would otherwise find nothing
// missing and return true.
bool ConsentService::DidAskForConsent(ConsentType consentType) const {
    if (consentType == ConsentType::None) return false;
    for (ConsentType single : consentTypeValues_) {
        if (!HasAllFlags(consentType, single)) continue;
        auto it = didAskForConsent_.find(single);
        if (it == didAskForConsent_.end() || !it->second) return false;
    }
    return true;
}

// Makes a new view for each showing. A failure is thrown, not returned as a result, and reaches
// whoever awaits the calling coroutine.
std::shared_ptr<IConsentView> ConsentService::CreateView(const ViewInfo& info) const {
    auto config = Core::Config();
    const Utility::ReflectionUtility* types = config ? config->Types() : nullptr;
    std::shared_ptr<IConsentView> view = types ? types->CreateInstance<IConsentView>(info.type) : nullptr;
    if (!view) throw std::runtime_error("Consent view '" + info.type->fullName + "' could not be created.");
    return view;
}

void ConsentService::ReportAskFailure(const std::string& error) { askForConsentFailed_.Invoke(error); }

// Shows, in priority order, the views that share a type with the request, waiting for each to
// finish before the next. One unsupported type refuses the whole request before a view opens.
// Asking for None shows nothing and returns an empty result without an error.
Engine::Task<ConsentViewResult> ConsentService::AskForConsentAsync(ConsentType consentType) {
    std::vector<Consent> collected;
    ConsentViewResult::ErrorMap consentErrors;
    const ConsentType unsupported = consentType & ~supportedConsentTypes_;
    if (unsupported != ConsentType::None) {
        const std::array<Log::FormatArg, 5> args = {ClassName, "AskForConsentAsync", ToString(unsupported),
                                                    ToString(supportedConsentTypes_), kConsentConfigNodeName};
        Log::ErrorFormat(
            "{0} {1} unable to ask for consent of type '{2}'. Supported consent types are '{3}'. Configure consent views "
            "for missing types in '{4}'.",
            std::span<const Log::FormatArg>(args));
        ReportAskFailure(kConsentUnsupportedTypeError);
        co_return ConsentViewResult(std::string(kConsentUnsupportedTypeError));
    }
    // A copy: a shutdown during the ask must not pull the list from under it.
    const std::vector<ViewInfo> views = consentViewInfos_;
    const std::weak_ptr<const bool> alive = lifetime_;
    for (const ViewInfo& info : views) {
        // Sharing one flag is enough, so a view configured for All is also shown when only Legal
        // is asked for.
        if (!Intersects(info.consentTypes, consentType)) continue;
        const std::string viewName = info.type->fullName;
        {
            const std::array<Log::FormatArg, 4> args = {ClassName, "AskForConsentAsync", ToString(info.consentTypes),
                                                        viewName};
            Log::InfoFormat("{0} {1} for type {2} using view {3}.", std::span<const Log::FormatArg>(args));
        }
        std::shared_ptr<IConsentView> view = CreateView(info);
        const ConsentType instanceTypes = view->SupportedConsentTypes();
        // The created view must cover all types the configuration gives it, not just those asked
        // for now. A view set up for All (3) that supports only Legal (1) fails, as 3 & 1 is 1,
        // and the ask stops here.
        if (!HasAllFlags(instanceTypes, info.consentTypes)) {
            const std::array<Log::FormatArg, 6> args = {ClassName,
                                                        "AskForConsentAsync",
                                                        viewName,
                                                        ToString(consentType & ~instanceTypes),
                                                        ToString(consentType),
                                                        kConsentConfigNodeName};
            Log::ErrorFormat(
                "{0} {1} '{2}' does not support consent types '{3}'. Asking for consent type '{4}' failed. Fix "
                "configuration in '{5}'.",
                std::span<const Log::FormatArg>(args));
            // What the earlier views collected is the user's answer: keep it.
            ApplyConsents(collected);
            ReportAskFailure(kConsentInvalidViewTypeError);
            co_return ConsentViewResult(std::string(kConsentInvalidViewTypeError));
        }
        // Marked before the view is shown, so DidAskForConsent is already true while it is open
        // and stays true if it returns an error. The marks follow what the view supports, which
        // can be more than was requested.
        for (ConsentType single : consentTypeValues_)
            if (HasAllFlags(instanceTypes, single)) didAskForConsent_[single] = true;
        ConsentViewResult result = co_await view->Show();
        // First check after the wait: below it, members such as askForConsentFailed_ and consents_
        // are used. The locals belong to the coroutine and outlive the service.
        if (alive.expired()) co_return ConsentViewResult(std::string(kConsentServiceGoneError));
        Log::Info([&] {
            std::string text = std::string(ClassName) + " " + "AskForConsentAsync" + " for type " +
                               ToString(info.consentTypes) + " using view " + viewName + ". Result is ";
            if (result.HasError()) {
                text += "an error: '" + result.Error() + "'.";
            } else {
                for (const Consent& consent : result.Consents())
                    text += "\n" + ToString(consent.Type()) + " : " + consent.ServiceIdentifier() + " : " +
                            ToString(consent.Status());
            }
            return text;
        });
        if (!result.HasError()) {
            collected.insert(collected.end(), result.Consents().begin(), result.Consents().end());
        } else {
            // An error in one view does not end the ask; the remaining views are still shown.
            ReportAskFailure(result.Error());
            // Keyed by the view's whole mask, so a second failing view with the same types
            // replaces the first one's text.
            consentErrors[info.consentTypes] = result.Error();
        }
    }
    // Runs once after the last view, so the answers are stored and announced together, and before
    // the list is moved into the result.
    ApplyConsents(collected);
    if (consentErrors.empty()) co_return ConsentViewResult(std::move(collected));
    // A partial failure still returns the consents that the other views collected.
    co_return ConsentViewResult(std::move(collected), kConsentSomeViewFailedError, std::move(consentErrors));
}

// Needs a view configured for Legal alone; one that was merged into All is not picked. Errors are
// only returned to the caller, without raising askForConsentFailed_.
Engine::Task<ConsentViewResult> ConsentService::OpenConsentManagementAsync() {
    auto legal = std::find_if(consentViewInfos_.begin(), consentViewInfos_.end(),
                              [](const ViewInfo& info) { return info.consentTypes == ConsentType::Legal; });
    if (legal == consentViewInfos_.end()) co_return ConsentViewResult(std::string(kConsentNoLegalViewError));
    const ViewInfo info = *legal;
    std::shared_ptr<IConsentView> view = CreateView(info);
    const std::weak_ptr<const bool> alive = lifetime_;
    ConsentViewResult result = co_await view->ShowLegalConsentManagement();
    if (alive.expired()) co_return ConsentViewResult(std::string(kConsentServiceGoneError));
    if (!result.HasError()) ApplyConsents(result.Consents());
    co_return result;
}

// Raises consentStatusChanged_ once per consent and then consentChanged_ once per distinct type.
// Two Legal consents give two status events and one type event.
void ConsentService::ApplyConsents(const std::vector<Consent>& consents) {
    std::vector<ConsentType> typesMet;
    for (const Consent& consent : consents) {
        if (std::find(typesMet.begin(), typesMet.end(), consent.Type()) == typesMet.end())
            typesMet.push_back(consent.Type());
        // A consent without an identifier, as for the advertising identifier, is announced but not
        // stored, since the identifier is the lookup key.
        if (!consent.ServiceIdentifier().empty()) {
            auto stored = std::find_if(consents_.begin(), consents_.end(), [&](const Consent& c) {
                return c.ServiceIdentifier() == consent.ServiceIdentifier();
            });
            if (stored == consents_.end()) consents_.push_back(consent);
            else *stored = consent;
        }
        // Raised after the store is updated, so a handler that calls GetConsentStatus for this
        // identifier gets the new status.
        consentStatusChanged_.Invoke(consent.Type(), consent.ServiceIdentifier(), consent.Status());
    }
    // Waits until the whole batch is stored, so a handler that reads GetConsents for Legal sees
    // all of its new answers.
    for (ConsentType type : typesMet) consentChanged_.Invoke(type);
}

}  // namespace Lumora::Privacy
