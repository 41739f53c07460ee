/*
 * Runs the More Games page from download to tracking. SetMoreGamesData stores the app records and
 * fetches the page; once its path is known, GetAdForPlacement hands out a page object, whose Show
 * comes back through Receiver to ShowMoreGames. The plug-in's answers enter at the static
 * HandleAdEvent and are sorted by event name in OnAdEvent. Initialize registers the controller and
 * looks up the service, so it has to run before pages are shown or events arrive. isDisplaying_ is
 * set from the moment of opening, isCurrentlyDisplayingFullscreenAd_ only after the plug-in
 * confirms the page.
 */
#include "framework/modules/cross_promotion/more_games/MoreGamesController.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <span>
#include <string_view>
#include <utility>

#include "framework/modules/assets/IAssetsService.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/android/AndroidCallbackHandler.h"
#include "framework/modules/cross_promotion/more_games/MoreGamesClickCallbackData.h"
#include "framework/modules/cross_promotion/more_games/MoreGamesImpressionCallbackData.h"
#include "framework/modules/cross_promotion/web/WebViewAdsShared.h"
#include "framework/modules/cross_promotion/web/WebViewPlugin.h"
#include "framework/modules/cross_promotion_interface/AdFilterArgs.h"
#include "framework/modules/cross_promotion_interface/IAdFilter.h"
#include "framework/modules/cross_promotion_interface/ad/IAdInfo.h"
#include "framework/modules/cross_promotion_interface/click/IClickTarget.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/json_serializer/Json.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo {

namespace {

constexpr const char* MoreGamesPreamble = MoreGamesController::LogPreamble;

// Composite-format lines with more arguments than the log's own forms take.
template <class... A>
void MoreGamesInfo(Log::Format format, const A&... args) {
    // The array keeps the packed arguments alive for the log call, as the span only points at
    // them. At least one argument is needed, since an array cannot have zero elements.
    const Log::FormatArg packed[] = {Log::FormatArg(args)...};
    Log::InfoFormat(format, std::span<const Log::FormatArg>(packed));
}
template <class... A>
void MoreGamesError(Log::Format format, const A&... args) {
    const Log::FormatArg packed[] = {Log::FormatArg(args)...};
    Log::ErrorFormat(format, std::span<const Log::FormatArg>(packed));
}

// Filter arguments of a product id as the page names it.
AdFilterArgs MoreGamesFilterArgs(const std::string& productId) { return AdFilterArgs(productId, productId); }

// Case-insensitive "true" or "false", blanks around them ignored; nothing for any other text.
std::optional<bool> MoreGamesParseBool(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // Only the text is lowered, so the word to compare with must be lower case already. " True "
    // is trimmed to "True" and matches "true"; "1" matches neither word and gives nothing.
    auto equals = [text](std::string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}

// A record from the event's JSON; null for malformed text.
template <class T>
std::shared_ptr<T> MoreGamesCallbackRecord(const std::string& data) {
    // Turns a parsing exception into null, so the event handlers can log the bad data and return
    // without an exception reaching the plug-in's callback.
    try {
        const Utility::ReflectionUtility plainRecords;
        return Serialization::Json::Json::DeserializeFromString<T>(data, plainRecords);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Rethrows the stored exception to get at its text and writes the kind into `type`. What does not
// derive from std::exception has no text to read and gives "unknown error".
std::string MoreGamesExceptionText(const std::exception_ptr& error, std::string& type) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        type = "std::exception";
        return e.what();
    } catch (...) {
        type = "unknown";
    }
    return "unknown error";
}

}  // namespace

MoreGamesController::~MoreGamesController() {
    auto& shared = WebViewAdsShared::Current();
    // Cleared only while it still points here, so that the end of an old controller does not
    // unregister one initialised after it.
    if (shared.moreGamesController == this) shared.moreGamesController = nullptr;
}

MoreGamesController* MoreGamesController::Receiver() {
    // While Core is not set up there is no receiver, even if a controller is still registered.
    if (!::Core::IsSetUp()) return nullptr;
    return WebViewAdsShared::Current().moreGamesController;
}

void MoreGamesController::Initialize() {
    WebViewAdsShared::Current().moreGamesController = this;
    service_ = ::Core::GetService<CrossPromoService>();
    // Called last, so that the hook already finds this controller registered and its service
    // looked up.
    if (hook_) hook_(AdUnit::MoreGames, true);
}

void MoreGamesController::Deinitialize() {
    auto& shared = WebViewAdsShared::Current();
    if (shared.moreGamesController == this) shared.moreGamesController = nullptr;
    isCurrentlyDisplayingFullscreenAd_ = false;
    // By now the controller no longer receives events, unlike at the hook's call in Initialize.
    if (hook_) hook_(AdUnit::MoreGames, false);
}

void MoreGamesController::SetMoreGamesData(const std::string& contentUrl, const AdInfoMap& adInfos) {
    // An empty address changes nothing: the earlier records and page stay in use.
    if (contentUrl.empty()) {
        Log::ErrorFormat("{0} Empty content url!", MoreGamesPreamble);
        return;
    }
    // Replaced at once, before the download ends. Until then an earlier page, if there is one,
    // works with the new records.
    adInfos_ = adInfos;
    auto assets = ::Core::GetService<Assets::IAssetsService>();
    if (!assets) return;
    std::string url = contentUrl;
    for (std::size_t at = url.find("http://"); at != std::string::npos; at = url.find("http://", at + 8))
        url.replace(at, 7, "https://");
    // The callbacks hold only this weak mark. They test it before they touch a member, because the
    // download can outlast the controller.
    std::weak_ptr<const bool> alive = lifetime_;
    assets->DownloadTemporaryResource(
        url, 1, nullptr,
        [this, alive](const std::shared_ptr<Assets::IAssetFileDownloadRequest>& request) {
            if (alive.expired()) return;
            hostHtmlLocalPath_ = request->DestinationPath();
            Log::InfoFormat("{0} Successfully downloaded html {1}.", MoreGamesPreamble, hostHtmlLocalPath_);
        },
        [alive](const std::shared_ptr<Assets::IAssetFileDownloadRequest>& request) {
            if (alive.expired()) return;
            // The page downloaded earlier, if any, stays.
            MoreGamesError("{0} Could not download asset {1} with error {2} status code {3}.", MoreGamesPreamble,
                             request->FileUrl(), request->Error(), request->StatusCode());
        });
}

std::shared_ptr<IAd> MoreGamesController::GetAdForPlacement(const std::string&) {
    if (hostHtmlLocalPath_.empty()) {
        Log::InfoFormat("{0} Field hostHtmlLocalPath is null, MoreGames is not available, this can happen if MoreGames "
                        "queue failed to download, or if MoreGames are disabled in the waterfall source (check if "
                        "UseMoreGames is true).",
                        MoreGamesPreamble);
        return nullptr;
    }
    // Repeated requests share one page object until it is destroyed or the page is hidden; the
    // next request then makes a new one with its own id.
    if (!currentAd_ || currentAd_->IsDestroyed()) currentAd_ = std::make_shared<MoreGames>();
    return currentAd_;
}

std::string MoreGamesController::FilteredApps() const {
    auto service = Service();
    std::string installed;
    for (const auto& [productId, info] : adInfos_) {
        // An app is listed when the service says its ad cannot be shown. Without a service the
        // list stays empty and no app is left out.
        if (!service || service->CanShowAd(MoreGamesFilterArgs(productId))) continue;
        installed += (installed.empty() ? "" : ", ") + productId;
    }
    return installed;
}

void MoreGamesController::ShowMoreGames() {
    if (isDisplaying_) {
        Log::WarningFormat("{0} The More Games ad is already being displayed. Calling {1} method while it is displayed "
                           "won't do anything.",
                           MoreGamesPreamble, "ShowMoreGames");
        return;
    }
    if (!currentAd_) {
        Log::ErrorFormat("{0} currentAd==null", MoreGamesPreamble);
        return;
    }
    if (hostHtmlLocalPath_.empty()) {
        Log::ErrorFormat("{0} Asset not downloaded, aborting", MoreGamesPreamble);
        return;
    }
    // Set before the plug-in is called, so a second request is refused while this one is still
    // opening. A failed show, a hide or an exception from the calls below clears it again.
    isDisplaying_ = true;
    // Worked out anew at each opening, so the list follows the service's present answer for each
    // record.
    const std::string contents = WebViewPlugin::ContentsJson({{WhitelistKey, FilteredApps()}});
    Log::InfoFormat("{0} Opening MoreGames, about to Call native, path={1}.", MoreGamesPreamble, hostHtmlLocalPath_);
    Log::InfoFormat("{0} Transfer content {1}.", MoreGamesPreamble, contents);
    using Platform::Java::JavaValue;
    try {
        WebViewPlugin::Call(PluginClass, "ShowMoreGames",
                            {JavaValue(currentAd_->Uid()), JavaValue(hostHtmlLocalPath_), JavaValue(contents)});
        auto listener = std::make_shared<Android::AndroidCallbackHandler>(&MoreGamesController::HandleAdEvent);
        WebViewPlugin::Call(PluginClass, "SetAdEventListener",
                            {JavaValue(std::static_pointer_cast<Platform::Java::JavaProxy>(listener))});
    } catch (const std::exception& e) {
        // Without the plug-in nothing is on screen: the page can be asked for again.
        isDisplaying_ = false;
        Log::ErrorFormat("{0} The web view could not show the page: {1}.", MoreGamesPreamble, e.what());
    }
}

void MoreGamesController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    MoreGamesController* receiver = Receiver();
    if (receiver == nullptr) return;
    receiver->OnAdEvent(adId, eventId, data);
}

void MoreGamesController::OnAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    MoreGamesInfo("{0} More Games callback eventId:{1} data:{2}  adId:{3}.", MoreGamesPreamble, eventId, data, adId);
    if (eventId == "click") OnClick(data);
    else if (eventId == "hidden") OnHidden();
    else if (eventId == "impression") OnImpression(data);
    else if (eventId == "shown") OnShown(data);
    else
        MoreGamesError("{0} Unknown event {1} for ad {2} with data {3}.", MoreGamesPreamble, eventId, adId, data);
}

void MoreGamesController::OnShown(const std::string& data) {
    // Text that is neither true nor false leaves both display flags as they were and raises no
    // event.
    const std::optional<bool> shown = MoreGamesParseBool(data);
    if (!shown) {
        Log::ErrorFormat("{0} Shown error parsing parameter {1}.", MoreGamesPreamble, data);
        return;
    }
    Log::InfoFormat("{0} More Games shown with result of {1}.", MoreGamesPreamble, *shown ? "True" : "False");
    // This copy keeps the page object alive while its handlers run, even if one of them makes the
    // controller let go of it.
    const std::shared_ptr<MoreGames> page = currentAd_;
    if (*shown) {
        isCurrentlyDisplayingFullscreenAd_ = true;
        if (page) page->InvokeShown();
        return;
    }
    // Cleared before ShowFailed is raised, so a handler can ask for the page again straight away.
    isDisplaying_ = false;
    isCurrentlyDisplayingFullscreenAd_ = false;
    if (page) page->InvokeShowFailed();
}

void MoreGamesController::OnHidden() {
    isDisplaying_ = false;
    Log::InfoFormat("{0} OnHidden isTemporaryHide={1}.", MoreGamesPreamble, "False");
    // Taken out of the controller before Hidden is raised: a handler that asks for an ad gets a
    // new page object, while the local pointer keeps the old one alive.
    const std::shared_ptr<MoreGames> page = std::exchange(currentAd_, nullptr);
    isCurrentlyDisplayingFullscreenAd_ = false;
    if (!page) return;
    // Destroyed before the event, so a handler that calls Show on this same object gets the
    // exception.
    page->Destroy();
    page->InvokeHidden();
}

void MoreGamesController::OnClick(const std::string& data) {
    Log::InfoFormat("{0} Registered click {1}.", MoreGamesPreamble, data);
    auto record = MoreGamesCallbackRecord<MoreGamesClickCallbackData>(data);
    if (!record) {
        Log::ErrorFormat("{0} error deserializing callback data {1}.", MoreGamesPreamble, data);
        return;
    }
    // Clicked first: the tracking's request can end on the network's thread
    // before this one gets past a started HandleClick.
    if (currentAd_) currentAd_->InvokeClick();
    // An event without a platformId is looked up under an empty id. Nobody waits for the task, so
    // HandleClick catches and logs its own failures.
    HandleClick(record->platformId.value_or("")).Forget();
}

// The id is taken by value because the coroutine can outlive the caller's string.
Engine::Task<void> MoreGamesController::HandleClick(std::string productId) {
    // Taken before the wait, as the controller may be gone when the click's result arrives.
    std::weak_ptr<const bool> alive = lifetime_;
    const std::shared_ptr<IAdInfo>* found = adInfos_.Find(productId);
    if (found == nullptr || !*found) {
        Log::ErrorFormat("{0} Could not find click target for {1}.", MoreGamesPreamble, productId);
        co_return;
    }
    // The record is shared: marks set meanwhile (an impression) stay on it.
    const std::shared_ptr<IAdInfo> info = *found;
    std::exception_ptr error;
    try {
        auto service = Service();
        IAdFilter* filter = service ? service->AdFilter() : nullptr;
        // True only if there is a filter and it does not report the app as not installed; without
        // a service or filter the app counts as not installed.
        info->SetIsInstalled(filter != nullptr && !filter->IsTargetAppNotInstalled(MoreGamesFilterArgs(productId)));
        Log::InfoFormat("{0} Will await HandleClick {1}.", MoreGamesPreamble, productId);
        // A local copy keeps the target alive through the wait, even if SetClickTarget replaces it
        // meanwhile.
        const std::shared_ptr<IClickTarget> target = clickTarget_;
        const bool clicked = target ? co_await target->ExecuteClick(AdUnit::MoreGames, info) : false;
        if (alive.expired()) co_return;
        // Marked only after the target reports success. With no target, or a result of false, the
        // record stays unmarked.
        if (clicked) info->SetAlreadyClicked(true);
    } catch (...) {
        error = std::current_exception();
    }
    // What follows uses only locals, the parameter and constants, so an exception can be logged
    // even after the controller is gone.
    if (!error) co_return;
    std::string type;
    const std::string message = MoreGamesExceptionText(error, type);
    MoreGamesError("{0} Exception of type {1} message {2} when calling HandleClickTracking for product {3}.",
                     MoreGamesPreamble, type, message, productId);
}

void MoreGamesController::OnImpression(const std::string& data) {
    Log::InfoFormat("{0} Registered impression {1}.", MoreGamesPreamble, data);
    auto record = MoreGamesCallbackRecord<MoreGamesImpressionCallbackData>(data);
    if (!record) {
        Log::ErrorFormat("{0} Encountered error deserializing callback data {1}.", MoreGamesPreamble, data);
        return;
    }
    const std::vector<std::string> ids = record->platformIds.value_or(std::vector<std::string>{});
    Log::InfoFormat("{0} Impression data count = {1} first item {2}.", MoreGamesPreamble, ids.size(),
                    ids.empty() ? std::string() : ids.front());
    auto service = Service();
    for (const std::string& id : ids) {
        // Inside the loop, so a failure for one app is logged and the remaining ids are still
        // handled.
        try {
            const std::shared_ptr<IAdInfo>* found = adInfos_.Find(id);
            if (found == nullptr || !*found) {
                Log::ErrorFormat("{0} Could not find analytics data for {1}.", MoreGamesPreamble, id);
                continue;
            }
            const std::shared_ptr<IAdInfo>& info = *found;
            // Skips apps counted before, including an id that appears twice in one event: after
            // the first has gone through, the second finds the mark.
            if (info->AlreadyImpressed()) continue;
            // Caught below like a failed impression: it is logged for this app, and the record
            // stays unmarked.
            if (!service) throw std::runtime_error("the cross-promotion service is not running");
            service->ExecuteImpression(info, info->Impressions());
            // Set after the call, so an impression that throws can be tried again at the page's
            // next event.
            info->SetAlreadyImpressed(true);
        } catch (const std::exception& e) {
            MoreGamesError("{0} Exception of type {1} message {2} when calling HandleImpressionTracking {3}.",
                             MoreGamesPreamble, "std::exception", e.what(), id);
        }
    }
}

}  // namespace Lumora::CrossPromo
