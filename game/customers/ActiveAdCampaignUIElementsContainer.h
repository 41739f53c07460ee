#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace Game {

// The running campaign's timer: the bar shows the time left, the label the
// remaining time; it ends the campaign when the time is up.
class ActiveAdCampaignUIElementsContainer : public Engine::Component {
public:
    Engine::Ref<Engine::Image> fillBar;
    Engine::Ref<Engine::Text> timerText;

    void OnEnable() override;
    void LateUpdate() override;

    void CampaignFinished();

    // "01:02:05" with hours, "02:05" with minutes, else the seconds ("45").
    static std::string FormatTime(float seconds);

private:
    // Ends the campaign when its time is up; true when it did.
    bool CheckEnd();

    std::int32_t shownSecond_ = -1;
};

}  // namespace Game
