/*
 * Types a text by showing an ever longer beginning of it, one unit per wait. TypeWriteText stores
 * the text, cuts it up and starts Print; the last unit or a tap leads to Complete, and the next
 * tap runs the callback. The units are views into textEntered, so that string must not change
 * without being split again.
 */
#include "game/ftue/TypeWriter.h"

#include "engine/core/World.h"
#include "engine/text/Utf8.h"
#include "engine/time/RoutineWaits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"

#include <utility>

namespace Game {

// The text "a<b>c</b>" gives four units: a, <b>, c and </b>. Keeping a tag whole means that no
// half-typed tag reaches the label.
std::vector<std::string_view> TypeWriter::SplitUnits(std::string_view text) {
    std::vector<std::string_view> units;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            const std::size_t close = text.find('>', at);
            if (close != std::string_view::npos) {
                units.push_back(text.substr(at, close - at + 1));
                at = close + 1;
                continue;
            }
        }
        // Up to the next tag, code point by code point.
        const std::size_t next = text.find('<', at + 1);
        // A '<' that is never closed also lands here and is typed as plain text. The search for
        // the next one starts a byte further on, so the run is never empty and the loop always
        // advances.
        const std::string_view run = text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
        for (std::string_view piece : Engine::Utf8::SplitCodePoints(run)) units.push_back(piece);
        at += run.size();
    }
    return units;
}

void TypeWriter::TypeWriteText(std::string_view text, std::function<void()> callBack, bool canShowTaptoContinue) {
    if (tapToContinue) tapToContinue->SetActive(false);
    // The old routine has to end before the units it walks through are replaced.
    StopRoutine(printRoutine);
    textEntered = std::string(text);
    // The member is split, not the argument, whose characters may be gone once the caller returns.
    textEnteredSplit = SplitUnits(textEntered);
    printed_ = 0;
    completedAt_ = -1.0;
    ShowPrinted();
    canShowTaptoContinueText = canShowTaptoContinue;
    CallBackAction = std::move(callBack);
    if (Engine::Image* button = continuePanelButton.Get()) button->SetRaycastTarget(true);
    printRoutine = StartRoutine(Print());
}

Engine::Routine TypeWriter::Print() {
    isPrinting = true;
    // With three units and a delay of 0.03 s, the text completes about 0.09 s after the first one.
    // An empty text completes without a wait.
    for (std::size_t i = 0; i < textEnteredSplit.size(); ++i) {
        printed_ = i + 1;
        ShowPrinted();
        co_await Engine::Seconds(characterDelay);
    }
    Complete();
}

void TypeWriter::ShowPrinted() {
    Engine::Text* label = textBox.Get();
    if (label == nullptr) return;
    // The units cover the text without gaps, so their summed sizes are the byte length of the
    // beginning to show, and no code point is cut.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < printed_ && i < textEnteredSplit.size(); ++i) bytes += textEnteredSplit[i].size();
    label->SetText(textEntered.substr(0, bytes));
}

void TypeWriter::Complete() {
    isPrinting = false;
    printed_ = textEnteredSplit.size();
    completedAt_ = world().time().time();
    ShowPrinted();
    if (tapToContinue && canShowTaptoContinueText) tapToContinue->SetActive(true);
}

bool TypeWriter::TakesTaps() const {
    const Engine::Image* button = continuePanelButton.Get();
    return button != nullptr && button->raycastTarget();
}

void TypeWriter::TapToContinueClicked() {
    // A box that takes no taps ignores them, whoever delivers them.
    if (continuePanelButton && !continuePanelButton->raycastTarget()) return;
    if (isPrinting) {
        // Left running, Print would set the count back to its own place and complete the text a
        // second time.
        StopRoutine(printRoutine);
        Complete();
        return;
    }
    if (canShowTaptoContinueText)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::buttonClick);
    // Taps go off before the callback runs, so one text continues once; a new text typed by the
    // callback turns them on again.
    if (Engine::Image* button = continuePanelButton.Get()) button->SetRaycastTarget(false);
    // Taken before the call: the callback may type the next text with its own.
    if (std::function<void()> callBack = std::exchange(CallBackAction, nullptr)) callBack();
}

}  // namespace Game
