#pragma once
// A loopback stand-in for the cross-promotion server: scripted answers per
// route by attempt, tracking routes under "/t/" that count their hits,
// creative routes under "/c/" that also count how many are answered at once,
// the campaign queue routes answered per queue name, and redirects. It can be stopped and started again on the same port, so a test
// can take the network away and bring it back.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/FrameImage.h"
#include "engine/render/PngWriter.h"

namespace Tests {

class CrossPromoServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        // Answers only after the stall (longer than the client's time-out in the tests).
        bool stall = false;
        // Announces more body than it sends, then closes the connection.
        bool cutShort = false;
        // A redirect's Location (absolute or relative).
        std::string location;

        static Answer Of(int status, std::string body = "", std::string contentType = "application/json") {
            Answer answer;
            answer.status = status;
            answer.body = std::move(body);
            answer.contentType = std::move(contentType);
            return answer;
        }
        static Answer Stalled(int status, std::string body) {
            Answer answer = Of(status, std::move(body));
            answer.stall = true;
            return answer;
        }
        static Answer CutShort(std::string body) {
            Answer answer = Of(200, std::move(body));
            answer.cutShort = true;
            return answer;
        }
        static Answer Redirect(int status, std::string location) {
            Answer answer = Of(status, "", "text/plain");
            answer.location = std::move(location);
            return answer;
        }
    };
    struct Hit {
        std::string method;
        std::string query;  // the query text without "?", as sent
        std::string body;
        httplib::Headers headers;
    };

    CrossPromoServer() { Start(); }
    ~CrossPromoServer() { Stop(); }
    CrossPromoServer(const CrossPromoServer&) = delete;
    CrossPromoServer& operator=(const CrossPromoServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool Running() const { return server_ != nullptr; }

    // Listens (again) on the port of the first start.
    void Start() {
        if (server_) return;
        {
            std::lock_guard lock(mutex_);
            released_ = false;
        }
        server_ = std::make_unique<httplib::Server>();
        server_->set_keep_alive_max_count(1);  // a stopped server leaves no connection behind
        server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
        server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
        if (port_ == 0) {
            port_ = server_->bind_to_any_port("127.0.0.1");
            if (port_ <= 0) throw std::runtime_error("CrossPromoServer: no loopback port");
        } else if (!server_->bind_to_port("127.0.0.1", port_)) {
            server_.reset();
            throw std::runtime_error("CrossPromoServer: port " + std::to_string(port_) + " is taken");
        }
        thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
        // A stop before the loop runs would be lost.
        while (!server_->is_running()) std::this_thread::yield();
    }
    // Closes the port: requests are refused until Start.
    void Stop() {
        if (!server_) return;
        ReleaseStalls();
        server_->stop();
        thread_.join();
        server_.reset();
    }

    // The answers of a route by attempt; the last one repeats.
    void Script(const std::string& path, std::vector<Answer> answers) {
        std::lock_guard lock(mutex_);
        scripts_[path] = std::move(answers);
    }
    // Forgets every script and hit.
    void Reset() {
        std::lock_guard lock(mutex_);
        scripts_.clear();
        hits_.clear();
    }
    void SetStall(std::chrono::milliseconds stall) {
        std::lock_guard lock(mutex_);
        stall_ = stall;
    }
    // Stalls again after ReleaseStalls.
    void RearmStalls() {
        std::lock_guard lock(mutex_);
        released_ = false;
    }
    // Ends every stall at once.
    void ReleaseStalls() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        releasedChanged_.notify_all();
    }

    // Serves a creative file at "/c/<name>" (the answers by attempt, as Script).
    void Creative(const std::string& name, std::vector<Answer> answers) { Script("/c/" + name, std::move(answers)); }
    std::string CreativeUrl(const std::string& name) const { return Url("/c/" + name); }
    // How long each creative answer is held before it is sent, so downloads overlap.
    void SetCreativeDelay(std::chrono::milliseconds delay) {
        std::lock_guard lock(mutex_);
        creativeDelay_ = delay;
    }
    // The most creative requests that were being answered at the same time.
    int MaxConcurrentCreatives() const {
        std::lock_guard lock(mutex_);
        return maxConcurrentCreatives_;
    }

    // The queue routes ("/api/runtime/queue", "/api/runtime/MoreGamesQueue")
    // answer by the body's "queueName" (null for More Games: ""), by attempt as Script.
    static constexpr const char* QueueRoute = "/api/runtime/queue";
    static constexpr const char* MoreGamesRoute = "/api/runtime/MoreGamesQueue";
    void ScriptQueue(const std::string& queueName, std::vector<Answer> answers, const std::string& route = QueueRoute) {
        Script(QueueKey(route, queueName), std::move(answers));
    }
    // One rewarded campaign ("Pizza Party": a page rewarding after 5 s and its
    // clip) on the "default" and "offline" queues; clicks ping `clickPath`.
    void ServeRewardedCampaign(const std::string& clickPath) {
        Creative("reward.html", {CreativePage("Pizza Party", 5)});
        Creative("reward.mp4", {Clip()});
        const std::string item =
            R"({"productName":"Pizza Party","productId":"com.promoted","creativeId":"cr-r","assets":[)"
            R"({"url":")" + CreativeUrl("reward.html") + R"(","adUnitFormat":"htmlRewardedFormat","assetId":"r-1"},)"
            R"({"url":")" + CreativeUrl("reward.mp4") +
            R"(","adUnitFormat":"videoRewardedFormat","assetId":"r-2","originalName":"reward.mp4"}],)"
            R"("clickTargets":{"googlePlay":{"url":"https://play.google.com/store/apps/details?id=com.promoted",)"
            R"("bundleId":"com.promoted"}},"analytics":{"onClick":[{"uri":")" + Url(clickPath) +
            R"("}],"onImpression":[{"uri":")" + Url("/t/imp") + R"("}]}})";
        const std::string answer = R"({"productId":"com.restaurant.idle","waterfallId":"w-1","queues":[)"
                                   R"({"adUnit":"rewarded","queue":[)" + item + "]}]}";
        ScriptQueue("default", {Answer::Of(200, answer)});
        ScriptQueue("offline", {Answer::Of(200, answer)});
    }
    // The requests for one queue, bodies included.
    std::vector<Hit> QueueHits(const std::string& queueName, const std::string& route = QueueRoute) const {
        return HitsOf(QueueKey(route, queueName));
    }

    // Creative files: a 4x4 picture, a 2 s clip (only its "ftyp" and "moov"/"mvhd" boxes), a host page.
    static Answer Picture(Engine::Color color = {0.9f, 0.2f, 0.1f, 1.0f}) {
        Engine::Render::FrameImage image;
        image.Resize(4, 4);
        image.Clear(color);
        std::vector<std::uint8_t> bytes;
        Engine::Render::PngWriter::Encode(image, bytes);
        return Answer::Of(200, std::string(bytes.begin(), bytes.end()), "image/png");
    }
    static Answer Clip() {
        std::string mp4;
        auto u32 = [&](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) mp4 += static_cast<char>((v >> shift) & 0xff);
        };
        u32(24);
        mp4 += "ftypisom";
        u32(0x200);
        mp4 += "isommp41";
        u32(8 + 108);
        mp4 += "moov";
        u32(108);
        mp4 += "mvhd";
        u32(0);      // version and flags
        u32(0);      // created
        u32(0);      // modified
        u32(1000);   // time scale
        u32(2000);   // duration: 2 s
        u32(0x00010000);  // rate 1.0
        mp4 += std::string("\x01\x00", 2);  // volume 1.0
        mp4 += std::string(10, '\0');
        for (std::uint32_t m : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) u32(m);
        mp4 += std::string(24, '\0');
        u32(2);  // next track
        return Answer::Of(200, mp4, "video/mp4");
    }
    static Answer HostPage() {
        return Answer::Of(200, "<html><body><img src=\"$asset_path_0$\"></body></html>", "text/html");
    }
    // A fullscreen creative page: its title, the clip through "$asset_path_0$",
    // the store platform, the clip's initial pause call and the reward time.
    static Answer CreativePage(const std::string& title, int rewardSeconds = 5) {
        return Answer::Of(200,
                          "<html><head><title>" + title + "</title></head><body data-reward-seconds=\"" +
                              std::to_string(rewardSeconds) +
                              "\"><video id=\"main_video\" src=\"$asset_path_0$\"></video><p>$platform_name$</p>"
                              "<script>document.getElementById('main_video').pause();</script></body></html>",
                          "text/html");
    }
    // A split-screen page promoting two apps, each with its tracking links.
    static Answer SplitPage(const std::string& title, const std::string& firstApp, const std::string& firstLinks,
                            const std::string& secondApp, const std::string& secondLinks) {
        return Answer::Of(200,
                          "<html><head><title>" + title + "</title></head><body><p>$platform_name$</p>"
                              "<a data-platform-id=\"" + firstApp + "\" data-links=\"" + firstLinks + "\">1</a>"
                              "<a data-platform-id=\"" + secondApp + "\" data-links=\"" + secondLinks + "\">2</a>"
                              "</body></html>",
                          "text/html");
    }

    // A More Games answer: the page at `pageUrl` and three packages, "com.b" without a Google Play
    // target; clicks of an app to "/t/mg-click/<app>", impressions to "/t/mg-imp/<app>".
    std::string MoreGamesAnswer(const std::string& pageUrl) const {
        auto links = [this](const std::string& app) {
            return R"({"onClick":[{"uri":")" + Url("/t/mg-click/" + app) + R"("}],"onImpression":[{"uri":")" +
                   Url("/t/mg-imp/" + app) + R"("}]})";
        };
        return R"({"htmlUrl":")" + pageUrl + R"(","clickTargets":{)"
               R"("com.a":{"googlePlay":{"url":"https://play.google.com/store/apps/details?id=com.a","bundleId":"com.a"}},)"
               R"("com.b":{"amazonStore":{"url":"amzn://apps/android?p=com.b","bundleId":"com.b"}},)"
               R"("com.c":{"googlePlay":{"url":"https://play.google.com/store/apps/details?id=com.c","bundleId":"com.c",)"
               R"("utmSource":"more_games"}}},"analytics":{"com.a":)" +
               links("a") + R"(,"com.b":)" + links("b") + R"(,"com.c":)" + links("c") + "}}";
    }
    // The More Games page with an entry for each of the three apps.
    static std::string MoreGamesPage() {
        return "<html><head><title>More Games</title></head><body>"
               "<a data-platform-id=\"com.a\">A</a><a data-platform-id=\"com.b\">B</a>"
               "<a data-platform-id=\"com.c\">C</a></body></html>";
    }

    int Hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : static_cast<int>(it->second.size());
    }
    std::vector<Hit> HitsOf(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? std::vector<Hit>{} : it->second;
    }
    int TotalHits() const {
        std::lock_guard lock(mutex_);
        int total = 0;
        for (const auto& [path, list] : hits_)
            if (path.find('#') == std::string::npos) total += static_cast<int>(list.size());  // queue lists repeat their route's
        return total;
    }

private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        Answer answer;
        std::chrono::milliseconds stall;
        std::chrono::milliseconds creativeDelay{0};
        const bool creative = req.path.rfind("/c/", 0) == 0;
        {
            std::lock_guard lock(mutex_);
            std::string query;
            for (const auto& [key, value] : req.params) query += (query.empty() ? "" : "&") + key + "=" + value;
            // A queue route answers by queue name when that queue is scripted, else as a plain route.
            const Hit hit{req.method, query, req.body, req.headers};
            auto& routeHits = hits_[req.path];
            routeHits.push_back(hit);
            std::string key = req.path;
            std::size_t attempt = routeHits.size() - 1;
            if (req.method == "POST" && (req.path == QueueRoute || req.path == MoreGamesRoute)) {
                const std::string queueKey = QueueKey(req.path, QueueNameOf(req.body));
                auto& queueHits = hits_[queueKey];
                queueHits.push_back(hit);
                if (scripts_.contains(queueKey)) {
                    key = queueKey;
                    attempt = queueHits.size() - 1;
                }
            }
            auto script = scripts_.find(key);
            if (script != scripts_.end() && !script->second.empty()) {
                answer = script->second[std::min(attempt, script->second.size() - 1)];
            } else if (req.path.rfind("/t/", 0) != 0) {
                answer.status = 404;
                answer.body = "no such route";
            }
            stall = stall_;
            if (creative) {
                creativeDelay = creativeDelay_;
                maxConcurrentCreatives_ = std::max(maxConcurrentCreatives_, ++concurrentCreatives_);
            }
        }
        struct CreativeLeaving {
            CrossPromoServer* server;
            bool creative;
            ~CreativeLeaving() {
                if (!creative) return;
                std::lock_guard lock(server->mutex_);
                --server->concurrentCreatives_;
            }
        } leaving{this, creative};
        if (creativeDelay.count() > 0) std::this_thread::sleep_for(creativeDelay);
        if (answer.stall) {
            std::unique_lock lock(mutex_);
            releasedChanged_.wait_for(lock, stall, [this] { return released_; });
        }
        res.status = answer.status;
        if (!answer.location.empty()) res.set_header("Location", answer.location);
        if (answer.cutShort) {
            const std::string body = answer.body;
            res.set_content_provider(body.size() + 64, answer.contentType,
                                     [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset == 0) sink.write(body.data(), body.size());
                                         return false;  // the rest never comes
                                     });
            return;
        }
        if (!answer.body.empty() || answer.status != 204) res.set_content(answer.body, answer.contentType);
    }

    static std::string QueueKey(const std::string& route, const std::string& queueName) { return route + "#" + queueName; }
    static std::string QueueNameOf(const std::string& body) {
        const auto json = nlohmann::json::parse(body, nullptr, false);
        if (!json.is_object() || !json.contains("queueName") || !json["queueName"].is_string()) return {};
        return json["queueName"].get<std::string>();
    }

    mutable std::mutex mutex_;
    std::condition_variable releasedChanged_;
    bool released_ = false;
    std::chrono::milliseconds stall_{1000};
    std::chrono::milliseconds creativeDelay_{0};
    int concurrentCreatives_ = 0;
    int maxConcurrentCreatives_ = 0;
    std::map<std::string, std::vector<Answer>> scripts_;
    std::map<std::string, std::vector<Hit>> hits_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace Tests
