/*
 * Sets values on toggles, labels, images, sliders, scroll views and safe-area frames, then reads
 * back what was kept. Where a control reports changes, a listener collects them in a vector, so
 * the tests see missing and surplus events as well as wrong values. All elements hang below one
 * canvas made by the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace Engine::UiTest {
namespace {

// The UiFixture base is built before the members of this class, which is why canvas can be made in
// its initialiser.
class ControlsTest : public ::testing::Test, public UiFixture {
protected:
    Canvas& canvas = MakeCanvas("HUD");
};

TEST_F(ControlsTest, ToggleFlipsAndNotifiesOnlyOnChange) {
    auto& toggle = MakeElement("Sound", canvas.transform(), {0, 0}, {80, 80}).AddComponent<Toggle>();
    std::vector<bool> seen;
    // Release gives up the subscription, so the listener stays when the temporary handle is gone.
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); }).Release();
    EXPECT_TRUE(toggle.Click());
    toggle.SetIsOn(true);  // no change, no event
    // Turns the toggle off silently. The refused click after it must neither flip it back nor add
    // an event, which leaves the first click as the one entry in seen.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetInteractable(false);
    EXPECT_FALSE(toggle.Click());
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_FALSE(toggle.isOn());
}

// A label or an icon set again is written over its kept text, also from a
// part of that text itself, and a copy keeps its own.
TEST_F(ControlsTest, LabelsAndIconsSetAgainReadAsGiven) {
    GameObject& element = MakeElement("Label", canvas.transform(), {0, 0}, {80, 80});
    auto& text = element.AddComponent<Text>();
    auto& icon = element.AddComponent<Image>();
    text.SetText("a label long enough to live outside the string");
    const std::string original = text.text();
    // The copy is taken before the text changes, so the later writes to the first label must not
    // show in it.
    GameObject& copy = world.Instantiate(element, &canvas.transform());
    // The view points into the label's own text, from index 2 for 5 characters. A setter that
    // cleared the text before it copied would read characters already overwritten.
    text.SetText(std::string_view(text.text()).substr(2, 5));
    EXPECT_EQ(text.text(), "label");
    text.SetText(text.text());
    EXPECT_EQ(text.text(), "label");
    EXPECT_EQ(copy.GetComponent<Text>()->text(), original);
    icon.SetSprite("icons/burger");
    icon.SetSprite(std::string_view(icon.sprite()).substr(6));
    EXPECT_EQ(icon.sprite(), "burger");
}

TEST_F(ControlsTest, SliderClampsRoundsAndNormalises) {
    auto& slider = MakeElement("Volume", canvas.transform(), {0, 0}, {300, 40}).AddComponent<Slider>();
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); }).Release();
    slider.SetRange(0.0f, 10.0f);
    slider.SetWholeNumbers(true);
    // 3.6 rounds to 4, 42 is held at the upper end, 10, and 0.25 of the range is 2.5, which
    // becomes 3. The normalised value is then 3 / 10.
    slider.SetValue(3.6f);
    slider.SetValue(42.0f);
    slider.SetNormalizedValue(0.25f);
    EXPECT_EQ(seen, (std::vector<float>{4.0f, 10.0f, 3.0f}));  // 2.5 rounds away from zero
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.3f);
    EXPECT_THROW(slider.SetRange(5.0f, 1.0f), std::invalid_argument);
}

TEST_F(ControlsTest, ScrollPositionMovesTheContent) {
    GameObject& view = MakeElement("Scroll", canvas.transform(), {0, 0}, {400, 300});
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = MakeElement("Content", view.transform(), {0, 0}, {1200, 300}, false);
    auto& contentRect = *content.GetComponent<RectTransform>();
    // With the anchors and the pivot all in the top left corner, the anchored x is simply how far
    // the content's left edge lies from the view's.
    contentRect.SetAnchorMin({0, 1});
    contentRect.SetAnchorMax({0, 1});
    contentRect.SetPivot({0, 1});
    contentRect.SetAnchoredPosition({0, 0});
    scroll.content = contentRect;
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);
    std::vector<Vector2> seen;
    scroll.onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p); }).Release();
    // The content is 1200 - 400 = 800 wider than the view, so position 1 moves it by -800 and 0.5
    // by -400.
    scroll.SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().x, -800.0f);  // right edge in view
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1.0f);
    scroll.SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().x, -400.0f);
    EXPECT_EQ(seen.size(), 2u);
    scroll.SetHorizontalNormalizedPosition(7.0f);  // clamped
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1.0f);
    scroll.SetHorizontalNormalizedPosition(std::nanf(""));  // a 0/0 ratio goes to the start
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().x, 0.0f);
}

TEST_F(ControlsTest, UnitValuesAreClampedAndANaNReadsAsZero) {
    GameObject& object = MakeElement("Bar", canvas.transform(), {0, 0}, {300, 40});
    auto& image = *object.GetComponent<Image>();
    auto& group = object.AddComponent<CanvasGroup>();
    const struct {
        float given;
        float kept;
    } cases[] = {{0.4f, 0.4f}, {-0.5f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        image.SetFillAmount(c.given);
        group.SetAlpha(c.given);
        EXPECT_EQ(image.fillAmount(), c.kept) << c.given;
        EXPECT_EQ(group.alpha(), c.kept) << c.given;
    }
}

TEST_F(ControlsTest, SafeAreaFollowsTheScreenAndLeavesAnchorsBetweenChanges) {
    GameObject& frame = MakeElement("Frame", canvas.transform(), {0, 0}, {10, 10}, false);
    // Set before the component is added, so the anchors must be right as soon as it exists, with
    // no frame stepped. On a screen 2000 high they are 100 / 2000 = 0.05 and (100 + 1800) / 2000 =
    // 0.95.
    events.SetSafeArea(Rect(0.0f, 100.0f, 1000.0f, 1800.0f));
    auto& safe = frame.AddComponent<SafeArea>();
    auto& rect = *frame.GetComponent<RectTransform>();
    EXPECT_EQ(rect.anchorMin(), (Vector2{0.0f, 0.05f}));
    EXPECT_EQ(rect.anchorMax(), (Vector2{1.0f, 0.95f}));
    EXPECT_FLOAT_EQ(rect.GetWorldCorners()[0].y, 100.0f);
    rect.SetAnchorMin({0.0f, 0.075f});  // a banner lifts it; the frame stays
    world.StepFrames(2);
    EXPECT_EQ(rect.anchorMin(), (Vector2{0.0f, 0.075f}));
    // The inset of the former safe area is not carried over: 100 / 1600 would leave 0.0625 here
    // and not 0.
    events.SetScreenSize({800.0f, 1600.0f});
    EXPECT_EQ(rect.anchorMin(), (Vector2{0.0f, 0.0f}));
    frame.SetActive(false);
    // If the inactive frame followed this change, its lower anchor would become 80 / 1600 = 0.05.
    events.SetSafeArea(Rect(0.0f, 80.0f, 800.0f, 1500.0f));
    EXPECT_EQ(rect.anchorMin(), (Vector2{0.0f, 0.0f}));  // not listening while inactive
    (void)safe;
    frame.SetActive(true);
    Device device;
    device.SetScreenSize(1000, 2000);
    device.SetSafeArea(Rect(0.0f, 0.0f, 1000.0f, 1900.0f));
    // Hands over the screen size and the safe area together; the upper anchor becomes 1900 / 2000
    // = 0.95.
    events.ApplyDevice(device);
    EXPECT_EQ(events.screenSize(), (Vector2{1000.0f, 2000.0f}));
    EXPECT_EQ(rect.anchorMax(), (Vector2{1.0f, 0.95f}));
    // 1200 is wider than the screen of 1000, so the area is refused.
    EXPECT_THROW(events.SetSafeArea(Rect(0.0f, 0.0f, 1200.0f, 100.0f)), std::invalid_argument);
}

}  // namespace
}  // namespace Engine::UiTest
