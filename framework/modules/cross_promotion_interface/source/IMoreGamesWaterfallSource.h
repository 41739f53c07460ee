#pragma once

namespace Lumora::CrossPromo {

class IMoreGamesController;

// A campaign source that also feeds the More Games page.
class IMoreGamesWaterfallSource {
public:
    virtual ~IMoreGamesWaterfallSource() = default;
    virtual void AttachMoreGamesController(IMoreGamesController* controller) = 0;
};

}  // namespace Lumora::CrossPromo
