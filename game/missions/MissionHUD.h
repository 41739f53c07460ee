/*
 * Declares the component behind the mission strip: a list of MissionHudUi entries, the hand
 * pointers, and the routines that time them. Refreshes arrive through a static event, so code that
 * changes a mission can raise it without holding a strip. In the other direction, an entry calls
 * back into the strip after a handled tap so that the hand goes away.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

#include <vector>

namespace Engine {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace Game {

class HandAnimTarget;
class MissionHudUi;

// The on-screen mission strip: the first live mission, refreshed whenever
// `updateHud` is raised, and a hint cycle that now and then points a hand
// at it.
class MissionHUD : public Engine::Component {
public:
    // Shared by the whole program rather than held per strip, so raising it needs no instance.
    static inline Engine::Event<> updateHud;

    static constexpr float LaterDelayForShowingHand = 90.0f;
    static constexpr std::int32_t LaterHintsAfterMission = 4;
    static constexpr float HandShownSeconds = 5.0f;
    static constexpr float AfterHintSeconds = 5.0f;
    static constexpr Engine::Vector2 HandOffset{-100.0f, -40.0f};

    std::vector<Engine::Ref<MissionHudUi>> missionHudUis;
    Engine::Ref<Engine::RectTransform> panel;
    Engine::Ref<Engine::RectTransform> centerPoint;
    Engine::Vector3 startPoint;
    Engine::Ref<Engine::CanvasGroup> thisGroup;
    // The strip is visible only while this button is interactable.
    Engine::Ref<Engine::Button> thisButon;
    Engine::Ref<Engine::Canvas> thisCanvas;
    Engine::Ref<HandAnimTarget> handAnimTarget;
    Engine::Ref<HandAnimTarget> handForClaimButton;
    float delayForShowingHand = 15.0f;
    Engine::RoutineHandle missionHudHandShowRoutine;
    Engine::RoutineHandle claimHandShowRoutines;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    void UpdateHud();
    // MissionHudUi::ButtonClicked calls this at the end of a handled tap, whether the tap opened
    // the mission panel or led to an open mission's place.
    void MissionPanelOpenedHideHand();
    void ShowHandTapInUI(HandAnimTarget& hand, Engine::RectTransform& target, bool flipped, Engine::Vector2 offset);
    void ScaleSetToZero();
    void TweenInForFTUE();
    void SetPanelToSide(Engine::RectTransform& refRect);
    void ResetPanelToBottomCenter();

private:
    Engine::Routine HintCycle();
    // Takes the Ref by value so the suspended routine keeps its own copy and does not depend on
    // the caller's variable.
    Engine::Routine HandRoutine(Engine::Ref<HandAnimTarget> hand);
    MissionHudUi* FirstEntry() const;
    void FollowButton();
    Engine::Subscription updateHudSubscription_;
    bool hintCycleStarted_ = false;
};

}  // namespace Game
