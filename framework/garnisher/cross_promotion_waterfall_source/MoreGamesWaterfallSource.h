#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/CrossPromoWaterfallQuery.h"
#include "framework/modules/cross_promotion_interface/controller/IMoreGamesController.h"
#include "framework/modules/cross_promotion_interface/model/MoreGamesResponse.h"

namespace Lumora::CrossPromo::WaterfallSource {

class CrossPromoWaterfallSourceConfigNode;

// Fetches the More Games page's address and, per promoted app, its store
// target and tracking addresses, and hands both to the page's controller.
// The first answer with content is kept for the framework set-up: later
// queries read it again and send nothing. Main thread.
class MoreGamesWaterfallSource {
public:
    static constexpr const char* LogPreamble = "[MoreGames Waterfall Source] ";

    MoreGamesWaterfallSource() = default;
    MoreGamesWaterfallSource(const MoreGamesWaterfallSource&) = delete;
    MoreGamesWaterfallSource& operator=(const MoreGamesWaterfallSource&) = delete;

    // Keeps the controller; data read already is handed over at once.
    void AttachController(IMoreGamesController* controller);
    IMoreGamesController* MoreGamesController() const { return controller_; }
    void QueryForMoreGames(const std::string& appId, const std::string& idfa, const std::string& idfv);
    bool ContentFetched() const { return response_ != nullptr; }

    const std::optional<CrossPromoWaterfallQuery>& LastQuery() const { return lastQuery_; }
    const IMoreGamesController::AdInfoMap& AdInfos() const { return adInfos_; }
    // The raw text of the set-up's first answer with content; empty before.
    static std::string& CachedWaterfallsResponse();

private:
    struct Shared {
        std::string cachedWaterfallsResponse;
    };

    Engine::Task<void> Fetch(std::string serverUrl, std::string route);
    void OnContentFetched(const std::string& text);
    // The store target and its store package; nothing (logged) when the click target has none for this install.
    std::optional<std::pair<CrossPromoAndroidTarget, std::string>> GetAndroidStoreTarget(
        const std::string& package, const CrossPromoClickTarget* clickTarget) const;

    IMoreGamesController* controller_ = nullptr;
    std::shared_ptr<MoreGamesResponse> response_;
    IMoreGamesController::AdInfoMap adInfos_;
    std::optional<CrossPromoWaterfallQuery> lastQuery_;
    std::shared_ptr<CrossPromoWaterfallSourceConfigNode> node_;
    // Expires with the source: an answer still on its way ends there.
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
};

}  // namespace Lumora::CrossPromo::WaterfallSource
