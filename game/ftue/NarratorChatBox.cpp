/*
 * Opens, places and closes the narrator box and hands its text to the typewriter. Showing a text
 * goes through OpenOrClosePanel first, which fades the box, can fade out the on-screen buttons,
 * tells the game manager whether the panels move up and sets the box's height. A part that is not
 * set is skipped, and the rest still happens.
 */
#include "game/ftue/NarratorChatBox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/ftue/TypeWriter.h"

#include <utility>

namespace Game {

void NarratorChatBox::Awake() {
    // The first box of the scene speaks for all.
    if (narratorChatBox == nullptr) narratorChatBox = this;
}

void NarratorChatBox::OnDestroy() {
    if (narratorChatBox == this) narratorChatBox = nullptr;
}

void NarratorChatBox::OpenOrClosePanel(bool open, bool dontFadeHUDButtons, bool movePanelsUp, bool middle) {
    CanvasGroupDoFader* fader = canvasGroupDoFader.Get();
    // Closing a box that is not shown leaves it hidden: it would take taps while it faded out.
    const bool shown = fader != nullptr && fader->gameObject().activeSelf();
    // The object has to be active before the fade in below is started on it.
    if (fader != nullptr && (open || shown)) fader->gameObject().SetActive(true);
    if (open) {
        if (!dontFadeHUDButtons)
            if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->FadeOutOnScreenButtons();
        if (fader != nullptr) fader->FadeInGroup();
    } else {
        if (shown) fader->FadeOutGroup();
        // A closed box never keeps the panels up.
        movePanelsUp = false;
    }
    open_ = open;
    if (GameManager* game = GameManager::Instance()) game->AdjustUIForNarrator(movePanelsUp);
    // The place is set on every call, closing included, so a caller's own position lasts only
    // until the next one.
    if (Engine::RectTransform* rect = panel.Get()) rect->SetAnchoredPosition(middle ? MiddlePosition : LowPosition);
}

void NarratorChatBox::ShowTextInChatBox(std::string_view textToShow, std::function<void()> callBack,
                                        bool dontFadeHUDButtons, bool movePanelsUp, bool middle,
                                        bool needtoShowTaptoContinue) {
    OpenOrClosePanel(true, dontFadeHUDButtons, movePanelsUp, middle);
    if (TypeWriter* writer = typeWriter.Get()) writer->TypeWriteText(textToShow, std::move(callBack), needtoShowTaptoContinue);
}

// Call this after the text is shown, since opening the box sets one of the two standard positions.
// The z value is dropped.
void NarratorChatBox::SetPanelAnchorPosition(Engine::Vector3 target) {
    if (Engine::RectTransform* rect = panel.Get()) rect->SetAnchoredPosition({target.x, target.y});
}

// This must follow ShowTextInChatBox: typing a new text makes the image a raycast target again and
// would undo it.
void NarratorChatBox::DisableChatSkip() {
    if (TypeWriter* writer = typeWriter.Get())
        if (Engine::Image* button = writer->continuePanelButton.Get()) button->SetRaycastTarget(false);
}

// The flag turns false as soon as closing begins, so a box that is still fading out no longer
// counts as open.
bool NarratorChatBox::IsOpen() const {
    const CanvasGroupDoFader* fader = canvasGroupDoFader.Get();
    return open_ && fader != nullptr && fader->gameObject().activeInHierarchy();
}

}  // namespace Game
