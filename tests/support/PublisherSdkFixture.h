/*
 * Boots the framework with two consent views that are never asked automatically, then lets a test
 * decide each answer and the moment it is given. A test calls BootSdks first, sets an answer, and
 * asks through the consent service; each ask ends with Settle so its effects can be checked at
 * once. The legal answers live in a static list shared by all fixtures, which the constructor
 * empties.
 */
#pragma once
// The framework with the attribution and social services over their SDK
// stand-ins, and consents the test answers when it wants: a legal view of the
// test's own and the advertising-identifier view over the simulated library.
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/garnisher/facebook_sdk/FacebookService.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/consent/IConsentView.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "platform/android/AdvertisingIdSettings.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/framework/extras/usercentrics/ConsentFrameworkFixture.h"

namespace SdkTesting {

using Lumora::Privacy::Consent;
using Lumora::Privacy::ConsentStatus;
using Lumora::Privacy::ConsentType;

class SdkTestLegalView final : public Lumora::Privacy::IConsentView {
public:
    // Static because the configuration names the view by type, so the test holds no instance to
    // set answers on.
    static inline std::vector<Consent> consents;
    ConsentType SupportedConsentTypes() const override { return ConsentType::Legal; }
    // The task is already complete when returned and carries the list as it stands at the call; an
    // empty list gives a result without consents.
    Engine::Task<Lumora::Privacy::ConsentViewResult> Show() override {
        return Engine::FromResult(Lumora::Privacy::ConsentViewResult(consents));
    }
    Engine::Task<Lumora::Privacy::ConsentViewResult> ShowLegalConsentManagement() override { return Show(); }
};

class PublisherSdkFixture : public ConsentTesting::ConsentFrameworkFixture {
protected:
    PublisherSdkFixture() {
        SdkTestLegalView::consents.clear();
        // Set in the constructor to be in place before Boot. The registered name must match the
        // consentViewTypeName in BootSdks.
        extraTypes = [](Lumora::Utility::ReflectionUtility& types) {
            Lumora::Utility::RegisterType<SdkTestLegalView>(types, "Tests.SdkTestLegalView", "Tests")
                .Base<Lumora::Privacy::IConsentView>();
        };
    }

    // `nodes`: more configuration members ("appsFlyer", "facebook", ...).
    // Nothing is asked until the test asks.
    void BootSdks(const std::string& nodes = {}) {
        // `nodes` is raw JSON without a leading comma: "facebook":{} is appended as ,"facebook":{}
        // after the consent node, and an empty string adds nothing.
        Boot(R"("consent":{"consentTypeViewConfigurations":[)"
             R"({"consentType":"Legal","consentViewTypeName":"Tests.SdkTestLegalView","askForConsentAutomatically":false},)"
             R"({"consentType":"AdvertisingIdentifier","consentViewTypeName":"Lumora.Privacy.AdvertisingIdentifierConsentView",)"
             R"("askForConsentAutomatically":false}]})" +
             (nodes.empty() ? std::string() : "," + nodes));
        // A failed assertion leaves only this function, before Settle; the calling test's body
        // goes on.
        ASSERT_TRUE(Core::IsInitialized());
        Settle();
    }

    // What the simulated library will answer: Unknown holds the answer back.
    void AdvertisingIdWillBe(ConsentStatus status) {
        auto& settings = world->GetSystem<Platform::Android::AdvertisingIdSettings>();
        settings.SetMode(status == ConsentStatus::Unknown ? Platform::Android::AdvertisingIdSettings::Mode::HoldUntilReleased
                                                          : Platform::Android::AdvertisingIdSettings::Mode::Answer);
        // Denied sets the first flag but keeps the identifier. Granted leaves the flag false with
        // "ad-id-1", and so does Unknown, whose mode withholds it. Unavailable has no identifier,
        // only an error text.
        Platform::Android::AdvertisingIdAnswer answer{status == ConsentStatus::Denied, "ad-id-1", ""};
        if (status == ConsentStatus::Unavailable) answer = {false, "", "no advertising library"};
        settings.SetDefaultAnswer(answer);
    }
    void Ask(ConsentType type) {
        Core::GetService<Lumora::Privacy::IConsentService>()->AskForConsentAsync(type).Forget();
        Settle();
    }
    // The legal view's answer for the social network's data processing.
    void AnswerLegal(ConsentStatus social) {
        // Replaces the whole list, so no consent from an earlier answer remains.
        SdkTestLegalView::consents = {Consent(ConsentType::Legal, Lumora::Facebook::FacebookService::UsercentricsServiceId, social)};
        Ask(ConsentType::Legal);
    }
    void ChangeLegal(ConsentStatus social) {
        SdkTestLegalView::consents = {Consent(ConsentType::Legal, Lumora::Facebook::FacebookService::UsercentricsServiceId, social)};
        // Takes the consent management route instead of a new ask, for changing an answer already
        // given.
        Core::GetService<Lumora::Privacy::IConsentService>()->OpenConsentManagementAsync().Forget();
        Settle();
    }
    void AnswerBoth(ConsentStatus advertisingId, ConsentStatus social = ConsentStatus::Granted) {
        // The identifier's answer is set before anything is asked; the legal question then goes
        // first.
        AdvertisingIdWillBe(advertisingId);
        AnswerLegal(social);
        Ask(ConsentType::AdvertisingIdentifier);
    }

    Platform::AttributionSdk& attribution() { return world->GetSystem<Platform::AttributionSdk>(); }
    Platform::SocialSdk& social() { return world->GetSystem<Platform::SocialSdk>(); }
    // Method names only, in recorded order, with repeated calls kept.
    std::vector<std::string> SdkCalls() {
        std::vector<std::string> names;
        for (const auto& call : attribution().calls()) names.push_back(call.method);
        return names;
    }
};

}  // namespace SdkTesting
