/*
 * Carries out a click without platform specifics: it announces the click, requests the tracking
 * addresses and opens the first store redirect that can be opened, or else a web or store address.
 * ExecuteClick leads to HandleClickTracking, which calls MakeRequestAndCheckForRedirect for the
 * addresses due. A result of true means something was opened; false leaves room for a derived
 * class to try its own way. The overload with an app id sends pings and opens nothing. Requests
 * share one lazily made client, and pings lost to the connection are handed to NetworkHandler.
 */
#include "framework/modules/cross_promotion/click/ClickTarget.h"

#include <cctype>
#include <stdexcept>
#include <utility>

#include "engine/net/HttpTypes.h"
#include "framework/modules/cross_promotion/click/CrossPromoPlatform.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/cross_promotion_interface/ad/IAdInfo.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo {
namespace {

using Engine::Net::HttpError;
using Engine::Net::HttpResponse;
using WaterfallSource::NetworkHandler;

// These errors say nothing against the address itself, so sending it again later can succeed.
// Other errors are not retried.
bool ClickPingLostConnection(const HttpResponse& response) {
    return response.error == HttpError::ConnectionFailed || response.error == HttpError::Timeout ||
           response.error == HttpError::Cancelled;
}

// A ping the network could not carry goes to the network layer, which
// delivers it once the connection is back; the click does not wait for it.
void HandClickPingOver(const std::string& url) {
    NetworkHandler handler;
    handler.SendGetAsync(url, "[CP]").Forget();
}

// With no policy installed every address passes; otherwise the policy decides and the ping is
// skipped on refusal.
bool ClickPingAllowed(const std::string& url) {
    const TrackingUrlPolicy* policy = NetworkHandler::TrackingPolicy();
    return policy == nullptr || policy->CheckAndWarn(url);
}

std::string ClickFailureText(const HttpResponse& response) {
    std::string text = Engine::Net::HttpErrorName(response.error);
    if (!response.errorMessage.empty()) text += " (" + response.errorMessage + ")";
    return text;
}

// Only DisplayedAdInfo is described in the log, with identifiers masked; any other kind prints as
// "{}".
std::string DescribeClickedInfo(const IAdInfo& info) {
    if (const auto* displayed = dynamic_cast<const DisplayedAdInfo*>(&info))
        return TrackingUrlPolicy::MaskIdentifiers(displayed->ToString());
    return "{}";
}

// "scheme://authority" of an absolute address, empty when it has none.
std::string ClickOriginOf(const std::string& url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return {};
    return url.substr(0, url.find_first_of("/?#", schemeEnd + 3));
}

// Every character before the first colon must be legal in a scheme, and the first must be a
// letter. "market:x" passes; "a/b:c" fails at the slash, so a colon inside a path does not make it
// absolute.
bool ClickStartsWithScheme(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

std::string ClickHostOf(const std::string& url) {
    const std::string origin = ClickOriginOf(url);
    if (origin.empty()) return {};
    std::string host = origin.substr(url.find("://") + 3);
    host = host.substr(host.find('@') == std::string::npos ? 0 : host.find('@') + 1);
    host = host.substr(0, host.find(':'));
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

}  // namespace

Engine::SyncEvent<const IAdInfo&>& ClickTarget::Click() {
    // One event for all click targets, created on first use, so a listener hears clicks from each
    // of them.
    static Engine::SyncEvent<const IAdInfo&> click;
    return click;
}

// Builds the client ahead of the first click. Client also creates it on demand, so a target that
// was not initialized still works.
void ClickTarget::Initialize() { Client(); }

std::shared_ptr<Engine::Net::HttpClient> ClickTarget::Client() {
    // Answers complete tasks on the network thread; their awaits resume on the main thread.
    if (!httpClient_) httpClient_ = std::make_shared<Engine::Net::HttpClient>([](std::function<void()> fn) { fn(); });
    return httpClient_;
}

// Turns a Location header into an absolute address. For a request to origin O with path
// "/a/b?x=1", "c" gives O/a/c, "/c" gives O/c, "?y=2" gives O/a/b?y=2, and "//h/c" keeps only the
// request's scheme. An address with a scheme is returned unchanged; an empty location, or a
// relative one without a usable origin, gives nothing.
std::optional<std::string> ClickTarget::ResolveLocation(const std::string& requestUrl, const std::string& location) {
    if (location.empty()) return std::nullopt;
    if (ClickStartsWithScheme(location)) return location;
    const std::string origin = ClickOriginOf(requestUrl);
    if (origin.empty()) return std::nullopt;
    if (location.rfind("//", 0) == 0) return requestUrl.substr(0, requestUrl.find(':') + 1) + location;
    if (location.front() == '/') return origin + location;
    const std::string pathAndMore = requestUrl.substr(origin.size());
    const std::string path = pathAndMore.substr(0, pathAndMore.find_first_of("?#"));
    if (location.front() == '?') return origin + path + location;
    const std::size_t lastSlash = path.rfind('/');
    // A request without any path counts as being at the root, so the slash between host and
    // location is not lost.
    const std::string directory = lastSlash == std::string::npos ? "/" : path.substr(0, lastSlash + 1);
    return origin + directory + location;
}

Engine::Task<bool> ClickTarget::ExecuteClick(AdUnit, std::shared_ptr<IAdInfo> adInfo) {
    std::string error;
    try {
        if (!adInfo) throw std::invalid_argument("The click has no ad info.");
        // Listeners hear of the click before any request is made, so it is announced even when
        // nothing opens afterwards.
        Click().Invoke(*adInfo);
        Log::InfoFormat("[CP] Execute click for {0}", DescribeClickedInfo(*adInfo));
        const bool hasWebUrl = !adInfo->WebUrl().value_or("").empty();
        // A store redirect is wanted only when there is no web page to show and the app is not
        // installed. Otherwise the tracking request is made for its own sake.
        const bool openRedirects = !hasWebUrl && !adInfo->IsInstalled();
        if (co_await HandleClickTracking(adInfo, openRedirects)) co_return true;
        // The web address has priority over the store address. With neither, the result is false
        // and a derived class may still open something.
        const std::string fallback = hasWebUrl ? adInfo->WebUrl().value_or("") : adInfo->StoreUrl().value_or("");
        if (fallback.empty()) co_return false;
        co_return CrossPromoPlatform::OpenUrl(fallback);
    } catch (const std::exception& e) {
        // Exceptions end here as a logged false, so the caller can go on to its own fallback.
        error = e.what();
    }
    Log::ErrorFormat("[CP] Unknown exception on execute click: {0}.", error);
    co_return false;
}

Engine::Task<bool> ClickTarget::HandleClickTracking(std::shared_ptr<IAdInfo> adInfo, bool openRedirects) {
    bool storeOpened = false;
    // Without redirects (or in the editor) only the first address is handled.
    const bool firstOnly = !openRedirects || CrossPromoPlatform::IsEditor();
    for (const std::string& url : adInfo->Clicks()) {
        const bool isRedirectLink = url.find(RedirectMarker) != std::string::npos;
        std::optional<std::string> storeLink;
        // On a repeated click plain tracking addresses are skipped, so they are not counted twice.
        // Marked redirect links are requested again, because their answer is what leads to the
        // store.
        if (!adInfo->AlreadyClicked() || isRedirectLink)
            storeLink = co_await MakeRequestAndCheckForRedirect(url, !firstOnly);
        // Ends the loop after the first address even if its request was skipped, and reports that
        // nothing was opened.
        if (firstOnly) co_return false;
        if (!storeLink) continue;
        // Later addresses are still requested for their tracking after the store has opened; only
        // their redirects are ignored. If OpenUrl fails, storeOpened stays false and the next
        // redirect gets its chance.
        if (storeOpened) {
            Log::InfoFormat("[CP] Multiple links redirecting to the store found, ignoring {0}",
                            TrackingUrlPolicy::MaskIdentifiers(url));
            continue;
        }
        Log::InfoFormat("[CP] found redirect, opening {0}", *storeLink);
        storeOpened = CrossPromoPlatform::OpenUrl(*storeLink);
    }
    co_return storeOpened;
}

// Sends one tracking request and returns the store link it redirects to, or nothing for a refusal,
// a failure or an ordinary answer. The address is taken by value because the coroutine still needs
// it after suspending.
Engine::Task<std::optional<std::string>> ClickTarget::MakeRequestAndCheckForRedirect(std::string trackingUrl,
                                                                                     bool checkForRedirect) {
    const std::string masked = TrackingUrlPolicy::MaskIdentifiers(trackingUrl);
    Log::InfoFormat("[CP] Checking checkForRedirect={0} url={1}", checkForRedirect, masked);
    if (!ClickPingAllowed(trackingUrl)) co_return std::nullopt;
    Engine::Net::HttpRequest request;
    request.url = trackingUrl;
    // The check below depends on getting the 301 or 302 itself as the response, not the page it
    // points to.
    const HttpResponse response = co_await NetworkHandler::SendOnceAsync(Client(), std::move(request));
    if (response.error == HttpError::Timeout || response.error == HttpError::Cancelled) {
        Log::Warning("[CP] Request for redirect has been canceled.");
        HandClickPingOver(trackingUrl);
        co_return std::nullopt;
    }
    if (response.error != HttpError::None) {
        Log::InfoFormat("[CP] Exception while trying to execute click (malformed uri?) {0} {1}",
                        ClickFailureText(response), masked);
        // Timeout and Cancelled have returned above, so of the lost-connection errors only
        // ConnectionFailed is handed over here.
        if (ClickPingLostConnection(response)) HandClickPingOver(trackingUrl);
        co_return std::nullopt;
    }
    // Other 3xx codes do not count; Apple devices never redirect to a store here.
    const bool redirected = response.status == 301 || response.status == 302;
    if (!checkForRedirect || !redirected ||
        CrossPromoPlatform::Runtime() == CrossPromoPlatform::RuntimePlatform::IPhone) {
        Log::InfoFormat("[CP] link was not redirect {0}", masked);
        co_return std::nullopt;
    }
    Log::InfoFormat("[CP] link {0} was redirect", masked);
    const std::string* location = response.Header("Location");
    std::optional<std::string> link = location ? ResolveLocation(trackingUrl, *location) : std::nullopt;
    if (link && ClickHostOf(*link).find(GooglePlayHost) != std::string::npos) {
        const std::size_t query = link->find('?');
        const std::string queryPart =
            query == std::string::npos ? std::string() : link->substr(query, link->find('#', query) - query);
        const std::string marketLink = "market://details" + queryPart;
        Log::InfoFormat("[CP] returning redirection link {0} from uri {1}", marketLink, *link);
        link = marketLink;
    }
    // The link comes from a server's answer, so it has to pass OpenableUrl whether or not it was
    // rewritten. A missing or unresolvable Location ends here too.
    if (!link || !CrossPromoPlatform::OpenableUrl(*link)) {
        Log::WarningFormat("[CP] Refused redirect of {0} to {1}.", masked,
                           location ? TrackingUrlPolicy::MaskIdentifiers(*location) : std::string("nothing"));
        co_return std::nullopt;
    }
    co_return link;
}

// Pings the endpoints one after another, in their given order, and returns false because opening
// the app is left to the derived class. A null ad info throws instead of being logged.
Engine::Task<bool> ClickTarget::ExecuteClick(AdUnit, std::shared_ptr<IAdInfo> adInfo, std::string appId,
                                             std::vector<std::string> trackingEndpoints) {
    if (!adInfo) throw std::invalid_argument("The click has no ad info.");
    // Clicks are remembered per app id, so one app of a split ad does not block the pings of
    // another.
    if (adInfo->AlreadyClickedSplit().contains(appId)) co_return false;
    for (const std::string& endpoint : trackingEndpoints) {
        if (!ClickPingAllowed(endpoint)) continue;
        const std::string masked = TrackingUrlPolicy::MaskIdentifiers(endpoint);
        Engine::Net::HttpRequest request;
        request.url = endpoint;
        const HttpResponse response = co_await NetworkHandler::SendOnceAsync(Client(), std::move(request));
        if (response.error != HttpError::None) {
            Log::InfoFormat("[CP] Tracking {0} failed with exception: {1}", masked, ClickFailureText(response));
            // A lost ping is handed over and the loop moves on, so one dead endpoint does not stop
            // the others.
            if (ClickPingLostConnection(response)) HandClickPingOver(endpoint);
            continue;
        }
        // An answer with an error status did reach the server, so it is logged and not sent again.
        if (response.Ok())
            Log::InfoFormat("[CP] Tracking link: {0}, success.", masked);
        else
            Log::InfoFormat("[CP] Tracking click link: {0}, failed with status code {1}", masked, response.status);
    }
    co_return false;
}

}  // namespace Lumora::CrossPromo
