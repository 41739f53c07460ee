#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/ITapHandler.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

#include <vector>

namespace Game {

class CameraFocusPoint;
class OrderAndPayMachineManager;
class QueueArrowSlot;

// One order-and-pay kiosk: its queue, the progress ring over an order's
// processing time, the screen cycling through the foods on offer, and the
// kiosk earning paid when the ring completes.
class OrderAndPayMachine : public Engine::Component, public Engine::ITapHandler {
public:
    static constexpr float ScreenPictureSeconds = 1.5f;
    static constexpr float RewardTextHeight = 2.0f;
    static constexpr float TapPunch = 0.18f;
    static constexpr float TapPunchSeconds = 0.25f;

    Engine::Ref<CameraFocusPoint> cameraFocusPoint;
    Engine::Ref<Engine::GameObject> orderFoodLoadingBarCanvas;
    Engine::Ref<Engine::Image> circularFill;
    // From the ordering place backwards.
    std::vector<Engine::Ref<QueueArrowSlot>> queueArrowSlots;
    float machineProcessTime = 0.0f;
    Engine::Ref<Engine::Image> screenImage;

    // Starts processing an order; answers its duration.
    float ActiveProgressBar();
    void RewardCashAfterFoodOrder();
    void ResetScreen();
    Engine::Routine ChangeScreenImageOnebyOne();
    void MachineTapped();
    void OnTap() override;

    bool IsScreenRunning() const { return screenRoutine_.IsRunning(); }

private:
    OrderAndPayMachineManager* Manager() const;

    Engine::RoutineHandle screenRoutine_;
    Engine::Tween fillTween_;
    Engine::InvokeHandle fillTimer_;
};

}  // namespace Game
