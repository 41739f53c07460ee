/*
 * Takes a snapshot of the tutorial from live game objects and reduces it to control ids, screen
 * pixels and states. Read asks the narrator box, the sequencer, the machine hints, the dirty patch
 * and the choice in turn, and Print hands the result to Text. Nothing is cached here, so a
 * snapshot describes the moment of its call. An absent manager, box or camera leaves its part
 * empty, and the rest is still read.
 */
#include "app/TutorialScreen.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenDump.h"
#include "engine/ui/Text.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "engine/ui/Button.h"
#include "game/ftue/CleanFloorButton.h"
#include "game/ftue/DirtLayer.h"
#include "game/ftue/FTUEManager.h"
#include "game/ftue/OptionSelectionForFTUE.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/MachineButtonHandManager.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/TypeWriter.h"
#include "game/ftue/UIHighlightMask.h"


namespace App {
namespace {

// Gives nullopt for an inactive hand, one without a target, or a target that cannot be placed on
// the screen, so the hands Read collects have a point to tap. `step` is only passed through: the
// caller knows which manager owns the hand.
std::optional<TutorialScreen::Hand> ReadHand(Engine::World& world, const Game::HandAnimTarget* hand, bool step) {
    if (hand == nullptr || !hand->gameObject().activeInHierarchy()) return std::nullopt;
    const Engine::Transform* target = hand->target.Get();
    if (target == nullptr) return std::nullopt;
    TutorialScreen::Hand seen;
    seen.step = step;
    seen.world = !hand->ui;
    if (hand->ui) {
        const auto* rect = target->gameObject().GetComponent<Engine::RectTransform>();
        const auto corners = rect != nullptr ? world.GetSystem<Engine::EventSystem>().ScreenCorners(*rect) : std::nullopt;
        if (!corners) return std::nullopt;
        seen.id = Engine::ScreenDump::IdOf(target->gameObject());
        // Corners 0 and 2 are opposite, so their mean is the centre: (100, 200) and (300, 260)
        // give (200, 230).
        seen.point = ((*corners)[0] + (*corners)[2]) * 0.5f;
        return seen;
    }
    const Engine::Camera* camera = world.GetSystem<Engine::CameraSystem>().Main();
    if (camera == nullptr) return std::nullopt;
    const Engine::Transform* parent = target->parent();
    // A label, not a ScreenDump id: a world target is tapped at its point, and the label tells one
    // target from another. A root object gives its bare name.
    seen.id = (parent ? parent->gameObject().name() + "/" : std::string()) + target->gameObject().name();
    const Engine::Vector3 screen = camera->WorldToScreenPoint(target->position());
    seen.point = {screen.x, screen.y};
    return seen;
}

std::optional<TutorialScreen::Clean> ReadCleanablePatch(Engine::World& world) {
    const Game::CleanFloorButton* patch = world.FindObjectOfType<Game::CleanFloorButton>(false);
    const Engine::Camera* camera = world.GetSystem<Engine::CameraSystem>().Main();
    if (patch == nullptr || camera == nullptr || !patch->Cleanable()) return std::nullopt;
    std::vector<Engine::Vector2> points;
    for (const auto& piece : patch->allDirtLayers) {
        // A piece already dissolving is passed over, so the drag moves on as the wipe proceeds:
        // with A dissolving, it runs from B to C.
        if (!piece || piece->Dissolving()) continue;
        const Engine::Vector3 screen = camera->WorldToScreenPoint(piece->transform().position());
        points.push_back({screen.x, screen.y});
        if (points.size() == 2) return TutorialScreen::Clean{points[0], points[1]};
    }
    // Fewer than two pieces are left to drag between.
    return std::nullopt;
}

std::vector<std::string> ReadChoiceButtons(Engine::World& world) {
    std::vector<std::string> ids;
    const Game::OptionSelectionForFTUE* choice = world.FindObjectOfType<Game::OptionSelectionForFTUE>(false);
    if (choice == nullptr) return ids;
    // List order is kept, because the autoplay answers with the first entry.
    for (const auto& button : choice->nameSelectionButton)
        if (button && button->gameObject().activeInHierarchy()) ids.push_back(Engine::ScreenDump::IdOf(button->gameObject()));
    return ids;
}

}  // namespace

TutorialScreen TutorialScreen::Read(Engine::World& world) {
    TutorialScreen screen;
    if (const Game::NarratorChatBox* box = Game::NarratorChatBox::narratorChatBox; box != nullptr && box->IsOpen()) {
        if (const Game::TypeWriter* writer = box->typeWriter.Get()) {
            Narrator narrator;
            narrator.text = writer->textBox ? writer->textBox->text() : std::string();
            narrator.completedAt = writer->completedAt();
            // Printing is tested first: while letters still appear the state is Typing, whatever
            // TakesTaps says.
            narrator.state = writer->isPrinting ? BoxState::Typing
                             : writer->TakesTaps() ? BoxState::TapToContinue
                                                   : BoxState::Waits;
            // Filled in whatever the state, but Text prints it only for a box that takes taps.
            if (writer->continuePanelButton) narrator.continueId = Engine::ScreenDump::IdOf(writer->continuePanelButton->gameObject());
            screen.narrator = std::move(narrator);
        }
    }
    if (const Game::FTUEManager* ftue = Game::FTUEManager::Instance()) {
        // The step's hand goes in ahead of the machine hints, and its flag is what lets
        // StepOnScreen count it.
        if (auto hand = ReadHand(world, ftue->handAnimTarget.Get(), true)) screen.hands.push_back(*hand);
        const Game::CanvasGroupDoFader* mask = ftue->highlightMaskPanel.Get();
        const Game::UIHighlightMask* cut = ftue->uiHighlightMask.Get();
        // A closing mask (fading out, no longer interactable) is gone for the player.
        const bool open = mask != nullptr && mask->gameObject().activeInHierarchy() && mask->canvasGroup &&
                          mask->canvasGroup->interactable();
        if (open && cut != nullptr && cut->targetRect)
            screen.highlight = Engine::ScreenDump::IdOf(cut->targetRect->gameObject());
    }
    if (const Game::MachineButtonHandManager* hints = Game::MachineButtonHandManager::Instance) {
        for (const auto& hint : {hints->handAnimTargetFood, hints->handAnimTargetDrink})
            if (auto hand = ReadHand(world, hint.Get(), false)) screen.hands.push_back(*hand);
    }
    screen.clean = ReadCleanablePatch(world);
    screen.choices = ReadChoiceButtons(world);
    return screen;
}

std::string TutorialScreen::Print(Engine::World& world) { return Read(world).Text(); }

}  // namespace App
