#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/save/MissionProgress.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Game {

class CanvasGroupDoFader;
class MissionHUD;
class SaveDatasManager;

// The mission panel: a card per live row (countdown, open or completed), the
// chapter's progress in its header, the two chapter screens. It holds each
// claim started on a card until the card's shrink ends, so a claim is paid
// once even when a rebuild takes its card away first. A rebuild fills the
// cards of the last one again (kept inactive in between) before it makes new
// ones, so the panel's rebuilds stop making objects.
class MissionsUIManager : public Engine::Component {
public:
    static inline MissionsUIManager* Instance_ = nullptr;
    static MissionsUIManager* Instance() { return Instance_; }

    using RewardAd = std::function<void(std::function<void(bool)>)>;
    static constexpr std::int32_t ChapterTwo = 2;
    static constexpr std::int32_t ChapterThree = 3;

    Engine::Ref<Engine::GameObject> missionCompletedUITemplate;
    Engine::Ref<Engine::GameObject> missionUnCompletedUITemplate;
    Engine::Ref<Engine::GameObject> nextMissionInTemplate;
    Engine::Ref<Engine::Transform> scrollContents;
    // The panel counts as open while its object is active.
    Engine::Ref<CanvasGroupDoFader> canvasGroupDoFader;
    std::vector<Engine::Ref<Engine::GameObject>> instantiatedUIs;
    Engine::Ref<Engine::Text> completeMissionText;
    Engine::Ref<Engine::Text> missionCountText;
    Engine::Ref<Engine::Image> trophyIcon;
    Engine::Ref<Engine::Image> fillBarInTrophy;
    Engine::Ref<Engine::Image> fillBarInProgressBar;
    std::vector<std::string> allTrophyIcons;
    Engine::Ref<MissionHUD> missionHUD;
    Engine::Ref<CanvasGroupDoFader> prestigeTwoScreen;
    Engine::Ref<CanvasGroupDoFader> prestigeThreeScreen;
    // The screens' advance buttons, disabled at their first tap.
    Engine::Ref<Engine::Button> prestigeTwoButton;
    Engine::Ref<Engine::Button> prestigeThreeButton;
    Engine::Ref<Engine::Transform> rewardEffectPos;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    // Given to every completed card for its three-times claim.
    RewardAd showRewardAd;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsOpen() const;
    void OpenOrCloseMissionPanel(bool open);
    void UpdateUIs();
    void DestroyExistingUIs();
    void UpdateLevelUI();
    void FadeOutMissionPanel();
    void ShowPrestigeTwoScreen();
    void ShowPrestigeThreeScreen();
    void PrestigeExpandButtonClicked(std::int32_t prestigeLevel);
    void PlayUIParticleEffect(std::int32_t cash, std::int32_t gems, std::int32_t chefsHats);

    // The header's chapter text for chapter k.
    static std::string ChapterText(std::int32_t chapter);

    // A claim started on a card, by its row's id and given time.
    void HoldClaim(std::int32_t missionID, const std::string& givenTime);
    bool ClaimHeld(std::int32_t missionID, const std::string& givenTime) const;
    // Pays the held claim of that row once; nothing when it is not held.
    void RunHeldClaim(std::int32_t missionID, const std::string& givenTime);

private:
    struct HeldClaim {
        std::int32_t missionID = 0;
        std::string givenTime;
    };
    void ShowChapterScreen(CanvasGroupDoFader* screen, Engine::Button* button);
    void BuildCards();
    SaveDatasManager* Save();
    // An idle card made from that template, or a new copy.
    Engine::GameObject& TakeCard(const Engine::GameObject& source, Engine::Transform& content);
    const Engine::GameObject* TemplateOf(const Engine::GameObject& card) const;

    std::vector<HeldClaim> heldClaims_;
    // What the last rebuild showed; only BuildCards reads it (rebuilds do not nest).
    std::vector<MissionProgress> rowsSnapshot_;
    // Cards the last rebuild showed, inactive under the content until taken again.
    std::vector<Engine::Ref<Engine::GameObject>> idleCards_;
    bool rebuilding_ = false;
    bool rebuildAgain_ = false;
};

}  // namespace Game
