#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

// The world's documents: their root elements, and the scheduler that runs
// the scheduled items of every attached element after Update, on unscaled
// real time.
class Documents : public WorldSystem {
public:
    explicit Documents(World& world) : WorldSystem(world) {}
    ~Documents() override;

    // A new root, owned here until removed.
    std::shared_ptr<VisualElement> CreateRoot(std::string name);
    // Detaches the root: its elements stop their scheduled items.
    void RemoveRoot(const VisualElement& root);
    const std::vector<std::shared_ptr<VisualElement>>& Roots() const { return roots_; }

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::AfterUpdate); }
    void OnFramePhase(FramePhase phase) override;

private:
    std::vector<std::shared_ptr<VisualElement>> roots_;
};

}  // namespace Engine::DocUi
