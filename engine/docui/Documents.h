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
class UiDocument;

class Documents : public WorldSystem {
public:
    explicit Documents(World& world) : WorldSystem(world) {}
    ~Documents() override;

    // A new root, owned here until removed.
    std::shared_ptr<VisualElement> CreateRoot(std::string name);
    // Detaches the root: its elements stop their scheduled items.
    void RemoveRoot(const VisualElement& root);
    const std::vector<std::shared_ptr<VisualElement>>& Roots() const { return roots_; }

    // Shown documents register themselves; listed lowest sorting order first,
    // then in the order they were shown (what draws later lies above).
    void Register(UiDocument& document);
    void Unregister(UiDocument& document);
    // Into a caller's list (cleared first), drawing order.
    void ShownDocuments(std::vector<UiDocument*>& out);
    // The same list itself, for walks that change no document.
    const std::vector<UiDocument*>& ShownDocuments();

    // The shown document whose tree holds the element, or null (a root of its own, detached, or not shown).
    UiDocument* DocumentOf(const VisualElement& element) const;

    // The listing's id buffer, kept between listings so a steady one takes nothing from the heap.
    std::string& listingIdBuffer() { return listingId_; }

    FramePhaseMask Phases() const override { return PhaseBit(FramePhase::AfterUpdate); }
    void OnFramePhase(FramePhase phase) override;

private:
    std::vector<std::shared_ptr<VisualElement>> roots_;
    std::vector<UiDocument*> shown_;
    std::string listingId_;
    // Kept between frames so a steady frame takes nothing from the heap.
    std::vector<std::shared_ptr<VisualElement>> scheduledScratch_;
    std::vector<std::shared_ptr<VisualElement>> rootsScratch_;
    std::vector<std::shared_ptr<ScheduledItem>> itemsScratch_;
};

}  // namespace Engine::DocUi
