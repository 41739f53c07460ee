// How the restaurant's interface elements look: every text stands out from
// the picture behind it, and a colour the data gets wrong is reported.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/SceneWidgets.h"
#include "tests/support/RestaurantWorld.h"

namespace Game {
namespace {

float Luminance(Engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The nearest picture at or above the text's object: what it is drawn on.
const Engine::Image* Backdrop(const Engine::Text& text) {
    for (const Engine::Transform* at = &text.transform(); at != nullptr; at = at->parent())
        if (const auto* image = at->gameObject().GetComponent<Engine::Image>()) return image;
    return nullptr;
}

TEST(HudLookTest, EveryTextOnAPictureStandsOutFromIt) {
    auto world = TestSupport::LaunchRestaurant();
    bool sawSettingsButton = false;
    for (const Engine::Text* text : world->FindObjectsOfType<Engine::Text>(true)) {
        const Engine::Image* backdrop = Backdrop(*text);
        if (backdrop == nullptr) continue;
        sawSettingsButton |= backdrop->gameObject().name() == "SettingsButton";
        EXPECT_GE(std::fabs(Luminance(text->color()) - Luminance(backdrop->color())), 0.35f)
            << text->gameObject().name() << " \"" << text->text() << "\" on " << backdrop->gameObject().name();
    }
    // The button whose label once vanished, white on white.
    EXPECT_TRUE(sawSettingsButton);
}

TEST(HudLookTest, AColourOfTheWrongLengthIsReportedAndLeavesTheEngineWhite) {
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    Engine::GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    SceneWidget widget;
    widget.name = "Odd";
    widget.text = "Odd";
    widget.textColor = {0.1f, 0.2f};
    widget.color = {0.1f, 0.2f, 0.3f};
    Engine::Button& button = SceneWidgets::Button(canvas.transform(), widget);
    EXPECT_EQ(button.GetComponent<Engine::Image>()->color(), Engine::Color(0.1f, 0.2f, 0.3f));
    const auto* label = button.transform().Find("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().GetComponent<Engine::Text>()->color(), Engine::Color::white());
    EXPECT_TRUE(log.Contains("Odd/Label has a colour of 2 channels"));
}

}  // namespace
}  // namespace Game
