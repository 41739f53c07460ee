#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Game {

// Types the narrator's text one character at a time; a tap completes it, the
// next tap continues.
class TypeWriter : public Engine::Component {
public:
    Engine::Ref<Engine::Text> textBox;
    // Seconds of game time between two characters.
    float characterDelay = 0.03f;
    std::string textEntered;
    // The text's typing units: a code point, or a whole rich-text tag.
    std::vector<std::string_view> textEnteredSplit;
    bool isPrinting = false;
    Engine::RoutineHandle printRoutine;
    std::function<void()> CallBackAction;
    // The full-box image that takes the taps, only while it is a raycast target.
    Engine::Ref<Engine::Image> continuePanelButton;
    Engine::Ref<Engine::GameObject> tapToContinue;
    bool canShowTaptoContinueText = false;

    void TypeWriteText(std::string_view text, std::function<void()> callBack, bool canShowTaptoContinue);
    void TapToContinueClicked();

    // The units typed so far.
    std::size_t printed() const { return printed_; }
    // The game time the text was complete (typed out or tapped), or a negative number while typing.
    double completedAt() const { return completedAt_; }
    // The box answers taps now.
    bool TakesTaps() const;
    // A text cut into typing units; a tag (from '<' to its '>') is one unit.
    static std::vector<std::string_view> SplitUnits(std::string_view text);

private:
    Engine::Routine Print();
    void ShowPrinted();
    void Complete();

    std::size_t printed_ = 0;
    double completedAt_ = -1.0;
};

}  // namespace Game
