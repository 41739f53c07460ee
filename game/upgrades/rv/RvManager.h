#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Game {

// The offer scheduler, one per scene. Here: the lists of offers that run and
// so are not offered again; the scheduler and its popups come with the offers.
class RvManager : public Engine::Component {
public:
    static inline RvManager* rvManager = nullptr;
    static RvManager* Instance() { return rvManager; }

    std::vector<std::int32_t> activeSideRVsIndexes;
    std::vector<std::int32_t> activePopUpRVsIndexes;

    void Awake() override;
    void OnDestroy() override;

    // "2xProduction", "2xEarning", "NoMachineBreaking" (side offers 1 to 3),
    // "AutoProduction", "UnlimitedSupplies" (pop-up offers 1 and 2); other
    // names do nothing.
    void AddActiveIndex(std::string_view name);
    void RemoveActiveIndex(std::string_view name);
};

}  // namespace Game
