#pragma once
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game {

class CustomerOrderUIManager;

// Scene data of an order bubble over a delivery point.
struct OrderBubbleData {
    std::vector<float> position;
    std::vector<float> size;
    std::vector<float> lineSize;
    float fontSize = 0.4f;
    ENGINE_FIELDS(OrderBubbleData, position, size, lineSize, fontSize)
};

// An order bubble on a world canvas under `root` (hidden until an order
// shows), its food line template under the inactive `holder`.
class OrderBubbleBuilder {
public:
    static CustomerOrderUIManager& Build(Engine::GameObject& root, Engine::GameObject& holder, const OrderBubbleData& data,
                                         const std::string& canvasName, const std::string& lineName);
};

}  // namespace Game
