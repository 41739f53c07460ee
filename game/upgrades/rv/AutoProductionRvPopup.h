#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/upgrades/rv/RvPopup.h"

namespace Game {

// Temporary automatic production of one machine, offered by the scheduler
// and by a tap on the machine's unhired manager.
class AutoProductionRvPopup final : public RvPopup {
public:
    // The machine index whose temporary auto-production has started.
    static inline Engine::Event<std::int32_t> OnAutoProductionStart;
    static inline std::int32_t currRvpopUpIndex = 0;
    // Run once after the free button's grant, then cleared.
    static inline std::function<void()> AfterAutoProductionStartFTUE;

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Image> machineImage;
    Engine::Ref<Engine::Button> freeButton;

    void Start() override;
    void ModifyPopupForTappedManager(std::int32_t index);
    void FreeButtonClicked();
    std::string_view OfferName() const override { return offerName_; }

protected:
    void Grant() override;
    void OnVideoAsked() override;
    void OnVideoAnswered(bool watched) override;
    void AfterGrant() override;

private:
    void StartAutoProduction(std::int32_t index);
    void NameOfferFor(std::int32_t index);
    void FocusOnManager() const;
    std::int32_t videoMachine_ = 0;   // the machine the newest video was asked for
    std::int32_t grantedMachine_ = 0;
    std::string offerName_ = "hire_tempmanager_";
};

}  // namespace Game
