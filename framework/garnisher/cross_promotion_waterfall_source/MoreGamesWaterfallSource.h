#pragma once
#include <string>

namespace Lumora::CrossPromo {
class IMoreGamesController;
}

namespace Lumora::CrossPromo::WaterfallSource {

// Stands in for the More Games source until its page and query are built:
// it keeps the controller it is handed and logs each query it is asked for.
class MoreGamesWaterfallSource {
public:
    void AttachMoreGamesController(IMoreGamesController* controller) { controller_ = controller; }
    IMoreGamesController* MoreGamesController() const { return controller_; }
    void QueryServiceForMoreGames(const std::string& appId, const std::string& idfa, const std::string& idfv);
    int QueriesAsked() const { return queries_; }

private:
    IMoreGamesController* controller_ = nullptr;
    int queries_ = 0;
};

}  // namespace Lumora::CrossPromo::WaterfallSource
