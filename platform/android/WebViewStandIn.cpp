/*
 * Simulates web view ads: static Java calls reach one WebViewStandIn of the world, which reads the
 * HTML page, remembers what is shown per kind, draws it through WebViewPageCanvas and reports
 * events to that kind's listener. Button presses come back as PressInstall, PressApp or PressClose
 * and end in Send. One mutex guards pages, listeners and held events; it is released before
 * redrawing or sending, since both take it again. A banner reports from Show, while a full-screen
 * page reports when its listener is set after the show.
 */
#include "platform/android/WebViewStandIn.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/FileUtility.h"
#include "platform/android/WebViewPageCanvas.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaClassStandIn.h"
#include "platform/java/JavaProxy.h"

namespace Platform::Android {
namespace {

using Java::JavaType;
using Java::JavaValue;
using WebViewArguments = std::vector<JavaValue>;

// "%20" and the like back to bytes.
std::string WebViewPercentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must be there, else the percent sign is copied as it is: "a%20b" becomes
        // "a b", while "100%" and "%zz" stay unchanged.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value of attribute `name` in one tag's text, if present.
std::optional<std::string> WebViewAttribute(const std::string& tag, const std::string& name) {
    // The quote is part of the search text, so only the form name="value" is found, with double
    // quotes and no spaces around the equals sign.
    const std::string key = name + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + key.size();
    const std::size_t end = tag.find('"', start);
    if (end == std::string::npos) return std::nullopt;
    return tag.substr(start, end - start);
}

// One object per kind, all sharing the same view. The kind decides the name of the show method and
// is passed on with each call.
class WebViewClassStandIn final : public Java::JavaClassStandIn {
public:
    WebViewClassStandIn(WebViewStandIn& view, WebViewStandIn::Kind kind) {
        AddStatic("SetAdEventListener", {JavaType::Proxy}, [&view, kind](const WebViewArguments& a) {
            view.SetListener(kind, a[0].AsProxy());
            return JavaValue();
        });
        const char* show = kind == WebViewStandIn::Kind::Banner         ? "ShowBanner"
                           : kind == WebViewStandIn::Kind::Interstitial ? "ShowInterstitial"
                           : kind == WebViewStandIn::Kind::MoreGames    ? "ShowMoreGames"
                                                                        : "ShowRewarded";
        AddStatic(show, {JavaType::String, JavaType::String, JavaType::String}, [&view, kind](const WebViewArguments& a) {
            view.Show(kind, a[0].AsString(), a[1].AsString(), a[2].AsString());
            return JavaValue();
        });
        // The banner class alone also gets Initialize, HideBanner and UnloadBanner.
        if (kind != WebViewStandIn::Kind::Banner) return;
        AddStatic("Initialize", {}, [](const WebViewArguments&) { return JavaValue(); });
        AddStatic("HideBanner", {}, [&view](const WebViewArguments&) {
            view.HideBanner();
            return JavaValue();
        });
        AddStatic("UnloadBanner", {}, [&view](const WebViewArguments&) {
            view.UnloadBanner();
            return JavaValue();
        });
    }
};

}  // namespace

void WebViewStandIn::Register(Java::JavaBridge& bridge) {
    auto& view = bridge.world().GetSystem<WebViewStandIn>();
    for (Kind kind : {Kind::Banner, Kind::Interstitial, Kind::Rewarded, Kind::MoreGames})
        bridge.RegisterClass(ClassName(kind), std::make_shared<WebViewClassStandIn>(view, kind));
}

const char* WebViewStandIn::ClassName(Kind kind) {
    switch (kind) {
        case Kind::Banner: return BannerClass;
        case Kind::Interstitial: return InterstitialClass;
        case Kind::MoreGames: return MoreGamesClass;
        // Leaves the switch for the final return, so the function also returns a name for a value
        // outside the listed ones.
        case Kind::Rewarded: break;
    }
    return RewardedClass;
}

void WebViewStandIn::SetListener(Kind kind, std::shared_ptr<Java::JavaProxy> listener) {
    std::optional<Page> waiting;
    std::optional<std::string> failed;
    {
        std::lock_guard lock(mutex_);
        listeners_[kind] = std::move(listener);
        // A full-screen show that failed has left its ad id here; the listener set next hears of
        // it once.
        if (auto f = failedWaiting_.find(kind); f != failedWaiting_.end()) {
            failed = f->second;
            failedWaiting_.erase(f);
        }
        auto page = shown_.find(kind);
        // A full-screen page reports to the listener registered right after its show.
        if (kind != Kind::Banner && page != shown_.end() && page->second.shownAt < 0.0) {
            // Starts the reward countdown and marks the page as reported: setting a listener again
            // finds a time of 0 or more and doesn't repeat "shown".
            page->second.shownAt = world().time().realtimeSinceStartup();
            waiting = page->second;
        }
    }
    if (failed) Send(kind, *failed, "shown", "false");
    if (!waiting) return;
    Send(kind, waiting->adId, "shown", "true");
    // A page without apps reports "shown" but no impression.
    if (waiting->apps.empty()) return;
    Send(kind, waiting->adId, "impression",
         kind == Kind::MoreGames ? MoreGamesImpressionJson(waiting->apps) : ImpressionJson(waiting->apps));
}

// Returns the reason for a failure, or nullopt on success. The page is assigned only after each
// check has passed, so on failure it still holds just its ad id.
std::optional<std::string> WebViewStandIn::Prepare(const std::string& htmlPath, const std::string& contentsJson,
                                                   Page& page) const {
    const auto html = Engine::FileUtility::ReadText(htmlPath);
    if (!html.Ok()) return "the page " + htmlPath + " cannot be read";
    // With exceptions off, broken JSON gives a discarded value, which is no object and so ends in
    // the error below.
    const auto contents = nlohmann::json::parse(contentsJson, nullptr, false);
    if (!contents.is_object()) return "the contents are no JSON object";
    std::string text = html.value;
    for (const auto& [key, value] : contents.items()) {
        if (!value.is_string()) return "the contents member " + key + " is no text";
        const std::string replacement = value.get<std::string>();
        if (key == "$asset_path_0$") {
            const std::string prefix = "file://";
            if (replacement.rfind(prefix, 0) != 0 ||
                !std::filesystem::is_regular_file(WebViewPercentDecoded(replacement.substr(prefix.size()))))
                return "the asset " + replacement + " is no file";
        }
        // The search goes on behind the inserted text, so a replacement containing its own key
        // isn't replaced again. An empty key would match everywhere without end and is skipped.
        // Members are applied in key order, so a later one can also match text an earlier one
        // inserted.
        for (std::size_t at = text.find(key); !key.empty() && at != std::string::npos;
             at = text.find(key, at + replacement.size()))
            text.replace(at, key.size(), replacement);
    }
    // ReadPage returns a fresh page without an ad id, so the id is carried over by hand.
    const std::string adId = page.adId;
    page = ReadPage(text);
    page.adId = adId;
    if (contents.contains(WhitelistKey) && contents[WhitelistKey].is_string()) {
        // Installed apps are left off the page.
        const std::string installed = ", " + contents[WhitelistKey].get<std::string>() + ", ";
        std::erase_if(page.apps, [&installed](const AppEntry& app) {
            return installed.find(", " + app.platformId + ", ") != std::string::npos;
        });
    }
    return std::nullopt;
}

void WebViewStandIn::Show(Kind kind, const std::string& adId, const std::string& htmlPath,
                          const std::string& contentsJson) {
    Page page;
    page.adId = adId;
    std::optional<std::string> failure;
    std::optional<std::string> overridden;
    bool listening = false;
    {
        std::lock_guard lock(mutex_);
        // A show set to fail doesn't read the page at all, and the flag is cleared below, so it
        // applies to one show of whichever kind comes next.
        failure = failNextShow_ ? std::optional<std::string>("the show was set to fail") : Prepare(htmlPath, contentsJson, page);
        failNextShow_ = false;
        if (kind == Kind::Banner) {
            auto old = shown_.find(Kind::Banner);
            // Only a visible banner with another ad id is overridden; showing the same id again,
            // or replacing a hidden banner, sends no "override".
            if (old != shown_.end() && !bannerHidden_ && old->second.adId != adId) overridden = old->second.adId;
        }
        if (failure && kind != Kind::Banner) failedWaiting_[kind] = adId;
        // Drops an earlier page of this kind too, so the listener set next hears just the failure
        // and not an old page's success.
        if (failure && kind != Kind::Banner) shown_.erase(kind);
        if (!failure) {
            // Full-screen pages wait for the listener their show registers next.
            page.shownAt = kind == Kind::Banner ? world().time().realtimeSinceStartup() : -1.0;
            shown_[kind] = page;
            if (kind == Kind::Banner) bannerHidden_ = false;
        }
        // Read while still locked; a banner shown before a listener is set sends no "shown" or
        // "impression".
        listening = listeners_.contains(kind);
    }
    RefreshCanvas(kind);
    // Goes out before "shown", so the listener hears the old banner end before the new one begins.
    if (overridden) Send(kind, *overridden, "override", "");
    if (failure) {
        Engine::Log::Warning(std::string("[WebView] Show failed: ") + *failure);
        // A full-screen failure isn't sent here: SetListener reports it from failedWaiting_.
        if (kind == Kind::Banner) Send(kind, adId, "shown", "false");
        return;
    }
    Engine::Log::Info(std::string("[WebView] Showing ") + ClassName(kind) + " " + adId + " \"" + page.title + "\"");
    if (kind != Kind::Banner || !listening) return;
    Send(kind, adId, "shown", "true");
    if (!page.apps.empty()) Send(kind, adId, "impression", ImpressionJson(page.apps));
}

void WebViewStandIn::HideBanner() {
    std::string adId;
    {
        std::lock_guard lock(mutex_);
        auto banner = shown_.find(Kind::Banner);
        if (banner == shown_.end() || bannerHidden_) return;
        // The page stays in shown_, so a hidden banner can still be unloaded. A second hide
        // returns above without an event.
        bannerHidden_ = true;
        adId = banner->second.adId;
    }
    RefreshCanvas(Kind::Banner);
    Send(Kind::Banner, adId, "hidden", "");
}

void WebViewStandIn::UnloadBanner() {
    std::string adId;
    {
        std::lock_guard lock(mutex_);
        auto banner = shown_.find(Kind::Banner);
        // Unlike hiding, this also works on a hidden banner; with no banner at all nothing is
        // sent.
        if (banner == shown_.end()) return;
        adId = banner->second.adId;
        shown_.erase(banner);
    }
    RefreshCanvas(Kind::Banner);
    Send(Kind::Banner, adId, "unloaded", "");
}

std::optional<WebViewStandIn::Page> WebViewStandIn::Shown(Kind kind) const {
    std::lock_guard lock(mutex_);
    auto page = shown_.find(kind);
    // A hidden banner counts as not shown, so it can't be pressed and RefreshCanvas draws nothing
    // for it.
    if (page == shown_.end() || (kind == Kind::Banner && bannerHidden_)) return std::nullopt;
    return page->second;
}

bool WebViewStandIn::PressInstall(Kind kind) {
    const std::optional<Page> page = Shown(kind);
    if (!page) return false;
    // The empty data marks a click on the page as a whole; PressApp sends the app's JSON with the
    // same event.
    Send(kind, page->adId, "click", "");
    return true;
}

bool WebViewStandIn::PressApp(Kind kind, const std::string& platformId) {
    const std::optional<Page> page = Shown(kind);
    if (!page) return false;
    for (const AppEntry& app : page->apps) {
        if (app.platformId != platformId) continue;
        // The More Games page has its own click format, with a type and no links.
        Send(kind, page->adId, "click", kind == Kind::MoreGames ? MoreGamesClickJson(app) : EventDataJson(app));
        return true;
    }
    // Reached when the page has no such app, for instance because Prepare left it off as
    // installed.
    return false;
}

bool WebViewStandIn::PressClose(Kind kind) {
    // Banners have no close button; HideBanner and UnloadBanner take them away.
    if (kind == Kind::Banner) return false;
    Page page;
    bool silent = false;
    {
        std::lock_guard lock(mutex_);
        auto shown = shown_.find(kind);
        if (shown == shown_.end()) return false;
        page = shown->second;
        // Taken out under the same lock that found it, so of two closes only one gets the page and
        // sends "hidden".
        shown_.erase(shown);
        silent = neverSendsHidden_;
    }
    RefreshCanvas(kind);
    // The page is closed and true returned, but the listener never learns of it.
    if (silent) return true;
    // With 15 reward seconds, closing after 14.9 gives "false" and after 15 "true". A page whose
    // listener was never set has a negative start time and earns nothing.
    const bool earned =
        page.shownAt >= 0.0 && world().time().realtimeSinceStartup() - page.shownAt >= page.rewardSeconds;
    Send(kind, page.adId, "hidden", kind == Kind::Rewarded ? (earned ? "true" : "false") : "");
    return true;
}

void WebViewStandIn::SetHoldEvents(bool hold) {
    std::vector<PendingEvent> released;
    {
        std::lock_guard lock(mutex_);
        holdEvents_ = hold;
        // Turning holding off takes all waiting events at once; they are then delivered in the
        // order they were sent.
        if (!hold) released.swap(held_);
    }
    for (const PendingEvent& event : released) Deliver(event);
}

void WebViewStandIn::SendRawEvent(Kind kind, const std::string& adId, const std::string& eventId,
                                  const std::string& data) {
    // Needs no shown page, and the event is held like any other while holding is on.
    Send(kind, adId, eventId, data);
}

// Each event of the view passes through here, so this is the one place where holding is decided.
void WebViewStandIn::Send(Kind kind, const std::string& adId, const std::string& eventId, const std::string& data) {
    {
        std::lock_guard lock(mutex_);
        if (holdEvents_) {
            held_.push_back({kind, adId, eventId, data});
            return;
        }
    }
    Deliver({kind, adId, eventId, data});
}

void WebViewStandIn::Deliver(const PendingEvent& event) {
    std::shared_ptr<Java::JavaProxy> listener;
    {
        std::lock_guard lock(mutex_);
        // The listener is looked up on delivery, so a held event goes to the one set at release;
        // without a listener it is dropped.
        auto found = listeners_.find(event.kind);
        if (found != listeners_.end()) listener = found->second;
    }
    if (!listener) return;
    world().GetSystem<Java::JavaBridge>().CallProxy(listener, ListenerMethod,
                                                    {JavaValue(event.adId), JavaValue(event.eventId), JavaValue(event.data)});
}

void WebViewStandIn::RefreshCanvas(Kind kind) {
    // The old canvas is always removed and a new one built from the current state, so hiding,
    // closing and replacing a page all come down to this call. The lookup creates an empty entry
    // when there was none, which the next line erases.
    if (Engine::GameObject* old = canvases_[kind].Get()) world().Destroy(*old);
    canvases_.erase(kind);
    const std::optional<Page> page = Shown(kind);
    if (!page) return;
    // Indexed by the number of the kind, so the names must stay in the order of the Kind values.
    static constexpr const char* names[] = {"WebView Banner", "WebView Interstitial", "WebView Rewarded",
                                            "WebView MoreGames"};
    std::vector<std::string> apps;
    for (const AppEntry& app : page->apps) apps.push_back(app.platformId);
    WebViewPageCanvas::Wiring wiring;
    // The More Games page has only its apps' buttons.
    if (kind != Kind::MoreGames) wiring.install = [this, kind] { PressInstall(kind); };
    // The buttons call the same Press methods that other code can call, so a drawn press and a
    // direct one send the same events.
    wiring.app = [this, kind](const std::string& platformId) { PressApp(kind, platformId); };
    if (kind != Kind::Banner) wiring.close = [this, kind] { PressClose(kind); };
    if (kind == Kind::Rewarded) wiring.rewardText = [this] { return RewardText(); };
    // If the template can't be read, no canvas is kept, but the page still counts as shown and can
    // be pressed and closed.
    if (Engine::GameObject* canvas = WebViewPageCanvas::Build(world(), kind == Kind::Banner, names[static_cast<int>(kind)],
                                                              page->title, apps, std::move(wiring)))
        canvases_[kind] = canvas;
}

std::string WebViewStandIn::RewardText() const {
    const std::optional<Page> page = Shown(Kind::Rewarded);
    if (!page) return {};
    // Until the listener is set the start time is negative and the countdown stands at its full
    // length.
    const double elapsed = page->shownAt < 0.0 ? 0.0 : world().time().realtimeSinceStartup() - page->shownAt;
    const double left = static_cast<double>(page->rewardSeconds) - elapsed;
    if (left <= 0.0) return "Reward earned";
    // Rounded up, so 4.2 seconds left read "5s" and 0.1 read "1s"; "0s" never appears.
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + "s";
}

std::string WebViewStandIn::EventDataJson(const AppEntry& app) {
    // The ordered JSON type keeps the members as written, links first; the plain one would sort
    // them by name.
    return nlohmann::ordered_json{{"links", app.links}, {"platformId", app.platformId}}.dump();
}

std::string WebViewStandIn::MoreGamesClickJson(const AppEntry& app) {
    return nlohmann::ordered_json{{"type", "click"}, {"platformId", app.platformId}}.dump();
}

std::string WebViewStandIn::MoreGamesImpressionJson(const std::vector<AppEntry>& apps) {
    nlohmann::ordered_json ids = nlohmann::ordered_json::array();
    for (const AppEntry& app : apps) ids.push_back(app.platformId);
    // Two apps give {"type":"impression","platformIds":["a","b"]}, just the ids without links.
    return nlohmann::ordered_json{{"type", "impression"}, {"platformIds", ids}}.dump();
}

std::string WebViewStandIn::ImpressionJson(const std::vector<AppEntry>& apps) {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    // Each app's click data is parsed back into JSON, so the list holds objects of the same form;
    // adding the text itself would give quoted strings.
    for (const AppEntry& app : apps) data.push_back(nlohmann::ordered_json::parse(EventDataJson(app)));
    return nlohmann::ordered_json{{"data", data}}.dump();
}

// A light scan, not a full HTML parser: it takes the title, the reward seconds of the body tag and
// the tags that carry an app id.
WebViewStandIn::Page WebViewStandIn::ReadPage(const std::string& html) {
    Page page;
    page.html = html;
    // In "<title>Ads</title>" the tags are found at 0 and 10, so 3 characters are taken from
    // position 7. Without a closing tag the title keeps its default.
    const std::size_t titleStart = html.find("<title>");
    const std::size_t titleEnd = html.find("</title>");
    if (titleStart != std::string::npos && titleEnd != std::string::npos && titleEnd > titleStart)
        page.title = html.substr(titleStart + 7, titleEnd - titleStart - 7);
    for (std::size_t open = html.find('<'); open != std::string::npos; open = html.find('<', open + 1)) {
        // A tag ends at the first '>' after its '<'; an unclosed one ends the scan, and the apps
        // found so far are kept.
        const std::size_t close = html.find('>', open);
        if (close == std::string::npos) break;
        const std::string tag = html.substr(open, close - open + 1);
        if (tag.rfind("<body", 0) == 0) {
            if (const auto seconds = WebViewAttribute(tag, "data-reward-seconds")) {
                try {
                    // stof reads a leading number, so "15s" gives 15; text without one throws.
                    page.rewardSeconds = std::stof(*seconds);
                } catch (const std::exception&) {
                    // Not a number: the default stays.
                }
            }
        }
        const auto platformId = WebViewAttribute(tag, "data-platform-id");
        // Whatever element carries the id becomes an app, in the order of the page.
        if (!platformId) continue;
        AppEntry app;
        app.platformId = *platformId;
        const std::string links = WebViewAttribute(tag, "data-links").value_or("");
        // Splits at spaces and skips empty pieces: "a  b" gives "a" and "b". A missing attribute
        // was read as empty text, so that app has no links.
        for (std::size_t at = 0; at < links.size();) {
            const std::size_t end = links.find(' ', at);
            const std::string link = links.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (!link.empty()) app.links.push_back(link);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        page.apps.push_back(std::move(app));
    }
    return page;
}

}  // namespace Platform::Android
