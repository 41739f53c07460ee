/*
 * Checks which elements lie under a screen point, in what order, and which of them a tap or click
 * reaches. The tests place elements around the screen centre at (500, 1000) and compare the names
 * the raycast returns, front to back, so a change in sorting, grouping or masking shows as a
 * different list. Others click buttons directly or inject touches, which reach the handlers when
 * the world steps its frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace Engine::UiTest {
namespace {

// Writes each press and release with its object's name into a log it does not own. The log must be
// set before the first pointer event, as the handlers use it without a check, and must outlive the
// component.
class Recorder final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { log->push_back("down " + name()); }
    void OnPointerUp(const PointerEventData&) override { log->push_back("up " + name()); }
};

class EventSystemTest : public ::testing::Test, public UiFixture {
protected:
    // Lists the elements hit at a screen point by name, keeping the order of the raycast, topmost
    // first.
    std::vector<std::string> Names(Vector2 point) {
        std::vector<std::string> names;
        for (const UiHit& hit : events.RaycastAll(point)) names.push_back(hit.gameObject->name());
        return names;
    }
    // Injecting only hands the tap to the input system. The two frames after it let both the press
    // and the release be handled before the caller looks at the result.
    void Tap(Vector2 point) {
        world.GetSystem<Input>().InjectTap(point);
        world.StepFrames(2);
    }
};

TEST_F(EventSystemTest, HitsComeTopmostFirst) {
    Canvas& low = MakeCanvas("World", 0);
    Canvas& high = MakeCanvas("Popup", 10);
    GameObject& back = MakeElement("Back", low.transform(), {0, 0}, {400, 400});
    // A child draws over its parent, and a later sibling over the whole branch before it. So Later
    // covers Front and Back, while Dialog comes first through its canvas's higher sorting order.
    MakeElement("Front", back.transform(), {0, 0}, {100, 100});
    MakeElement("Later", low.transform(), {0, 0}, {50, 50});
    MakeElement("Dialog", high.transform(), {0, 0}, {200, 200});
    EXPECT_EQ(Names({500, 1000}), (std::vector<std::string>{"Dialog", "Later", "Front", "Back"}));
    // 150 to the right lies within Back, which reaches 200 from the centre, but outside Dialog,
    // which reaches 100.
    EXPECT_EQ(Names({500 + 150, 1000}), (std::vector<std::string>{"Back"}));
    EXPECT_EQ(events.RaycastAll({500, 1000}).front().layer, kUiLayer);
    EXPECT_TRUE(Names({5, 5}).empty());

    // Equal sorting orders: the canvas made later draws on top.
    Canvas& peer = MakeCanvas("Peer", 0);
    MakeElement("PeerBox", peer.transform(), {0, 0}, {10, 10});
    // Index 1, because Dialog on the canvas with order 10 still comes first.
    EXPECT_EQ(Names({500, 1000})[1], "PeerBox");

    // A world label is part of the camera's picture, which the overlay covers:
    // whatever its sorting order, the overlay's elements take the tap first.
    events.SetWorldToScreen([](Vector3 p) { return std::optional<Vector2>(Vector2{p.x, p.y}); });
    Canvas& label = MakeCanvas("Label", 100);
    label.SetRenderMode(RenderMode::WorldSpace);
    label.transform().SetPosition({500, 1000, 0});
    label.GetComponent<RectTransform>()->SetSizeDelta({100, 100});
    GameObject& price = MakeElement("Price", label.transform(), {0, 0}, {100, 100});
    price.AddComponent<Button>();
    EXPECT_EQ(Names({500, 1000}), (std::vector<std::string>{"Dialog", "PeerBox", "Later", "Front", "Back", "Price"}));
    // Price has a button and is among the hits, but Dialog lies on top and has none. The click is
    // not passed on through it, so there is no target until the overlays are switched off below.
    EXPECT_EQ(events.ClickTargetAt({500, 1000}), nullptr);
    for (Canvas* overlay : {&low, &high, &peer}) overlay->gameObject().SetActive(false);
    EXPECT_EQ(events.ClickTargetAt({500, 1000}), &price);
}

TEST_F(EventSystemTest, AScreenOverlayCoversCanvasesInTheWorldWhateverTheirOrder) {
    // The world seen face on: a world point is its screen point.
    events.SetWorldToScreen([](Vector3 at) { return std::optional<Vector2>(Vector2{at.x, at.y}); });
    Canvas& panel = MakeCanvas("Panel", 0);
    MakeElement("Close", panel.transform(), {0, 0}, {100, 100});
    // A machine's sign, made after the panel and sorted above it.
    Canvas& sign = MakeCanvas("Sign", 5);
    sign.SetRenderMode(RenderMode::WorldSpace);
    MakeElement("SignButton", sign.transform(), {0, 0}, {200, 200});
    EXPECT_EQ(Names({500, 1000}), (std::vector<std::string>{"Close", "SignButton"}));
    // 75 from the centre is outside the panel's button, which reaches 50, and inside the sign's,
    // which reaches 100.
    EXPECT_EQ(Names({500 + 75, 1000}), (std::vector<std::string>{"SignButton"})) << "where the panel leaves it free";
}

// The hit test lays out each level as it walks down; what it hits must be
// where each element's own rectangle places it, through stretched anchors,
// a scaled and turned parent and a plain object without a rectangle between.
TEST_F(EventSystemTest, HitsAreWhereTheElementsOwnRectanglesLieThroughNestedLayouts) {
    Canvas& canvas = MakeCanvas("HUD");
    GameObject& panel = MakeElement("Panel", canvas.transform(), {60, -40}, {600, 400});
    panel.transform().SetLocalScale({1.5f, 0.75f, 1.0f});
    panel.transform().SetLocalEulerAngles({0, 0, 20});
    // Between stretched anchors the size is a difference from the span they cover: the strip
    // becomes 600 - 40 = 560 wide and 400 / 2 - 100 = 100 high.
    GameObject& strip = MakeElement("Strip", panel.transform(), {0, 0}, {-40, -100});
    auto& stripRect = *strip.GetComponent<RectTransform>();
    stripRect.SetAnchorMin({0.0f, 0.5f});
    stripRect.SetAnchorMax({1.0f, 1.0f});
    GameObject& badge = MakeElement("Badge", strip.transform(), {10, 0}, {-300, -20});
    auto& badgeRect = *badge.GetComponent<RectTransform>();
    badgeRect.SetAnchorMin({0.25f, 0.0f});
    badgeRect.SetAnchorMax({1.0f, 1.0f});
    // A plain object has no rectangle to offer, so the anchors of the element below it have
    // nothing to stretch over and only its position and size count.
    GameObject& holder = world.CreateGameObject("Holder", &strip.transform());
    holder.transform().SetLocalPosition({-80, 20, 0});
    GameObject& loose = MakeElement("Loose", holder.transform(), {0, 0}, {120, 60});
    loose.GetComponent<RectTransform>()->SetAnchorMax({1.0f, 1.0f});  // stretches over nothing

    int hitsSeen = 0;
    // Samples a grid of 41 by 33 points and compares two separate answers at each: the hit test's
    // own walk and the element's rectangle.
    for (float x = 0; x <= 1000; x += 25) {
        for (float y = 600; y <= 1400; y += 25) {
            const std::vector<std::string> names = Names({x, y});
            for (GameObject* element : {&panel, &strip, &badge, &loose}) {
                const bool inside = element->GetComponent<RectTransform>()->ContainsWorldPoint({x, y});
                const bool hit = std::find(names.begin(), names.end(), element->name()) != names.end();
                EXPECT_EQ(hit, inside) << element->name() << " at " << x << ", " << y;
                hitsSeen += hit ? 1 : 0;
            }
        }
    }
    // Without this the test would also pass if both answers were no at every point.
    EXPECT_GT(hitsSeen, 100);
}

TEST_F(EventSystemTest, InactiveNonTargetsAndOpenGroupsLetTapsThrough) {
    Canvas& canvas = MakeCanvas("HUD");
    MakeElement("Below", canvas.transform(), {0, 0}, {300, 300});
    GameObject& panel = MakeElement("Panel", canvas.transform(), {0, 0}, {300, 300});
    GameObject& icon = MakeElement("Icon", panel.transform(), {0, 0}, {100, 100});
    auto& group = panel.AddComponent<CanvasGroup>();
    const Vector2 centre{500, 1000};
    EXPECT_EQ(Names(centre).front(), "Icon");

    // The group on the panel covers its children too, so Icon drops out together with Panel and
    // only the sibling behind them is left.
    group.SetBlocksRaycasts(false);  // the whole panel lets taps through
    EXPECT_EQ(Names(centre), (std::vector<std::string>{"Below"}));
    // A group that ignores its parents takes taps again below it.
    auto& iconGroup = icon.AddComponent<CanvasGroup>();
    iconGroup.SetIgnoreParentGroups(true);
    EXPECT_EQ(Names(centre), (std::vector<std::string>{"Icon", "Below"}));
    iconGroup.SetIgnoreParentGroups(false);

    group.SetBlocksRaycasts(true);
    group.SetAlpha(0.0f);  // invisible but still blocking, as alpha does not decide
    EXPECT_EQ(Names(centre).front(), "Icon");
    // Takes only the icon's image out of the hit test; the panel behind it is then the front
    // element.
    icon.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(Names(centre).front(), "Panel");
    panel.SetActive(false);
    EXPECT_EQ(Names(centre), (std::vector<std::string>{"Below"}));
    canvas.gameObject().SetActive(false);
    EXPECT_FALSE(events.IsPointerOverUI(centre));
}

TEST_F(EventSystemTest, AMaskKeepsTapsOutsideItFromItsChildrenAndLaterElementsKeepTheirPlace) {
    Canvas& canvas = MakeCanvas("HUD");
    // The window covers x from 450 to 550 and the list 200 to 800, while Row and Later both cover
    // 650 to 750. So x = 540 is inside the mask, and x = 740 lies outside it but over the list,
    // its row and Later.
    GameObject& window = MakeElement("Window", canvas.transform(), {0, 0}, {100, 100});
    auto& mask = window.AddComponent<Mask>();
    GameObject& list = MakeElement("List", window.transform(), {0, 0}, {600, 100});
    MakeElement("Row", list.transform(), {200, 0}, {100, 100});
    MakeElement("Later", canvas.transform(), {200, 0}, {100, 100});
    EXPECT_EQ(Names({540, 960}), (std::vector<std::string>{"List", "Window"}));
    // Outside the window the list and its row take nothing; what draws after them still does.
    EXPECT_EQ(Names({740, 960}), (std::vector<std::string>{"Later"}));
    // A disabled mask cuts nothing off, so the row and the list take hits at the same point again,
    // behind Later.
    mask.SetEnabled(false);
    EXPECT_EQ(Names({740, 960}), (std::vector<std::string>{"Later", "Row", "List"}));
}

TEST_F(EventSystemTest, ButtonClickHonoursInteractableAndGroups) {
    Canvas& canvas = MakeCanvas("HUD");
    GameObject& object = MakeElement("Buy", canvas.transform(), {0, 0}, {200, 80});
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; }).Release();
    EXPECT_TRUE(button.Click());
    button.SetInteractable(false);
    EXPECT_FALSE(button.Click());
    // Each obstacle is taken away before the next is tried, so every refused click has a single
    // cause. The final count proves that none of them reached the listener.
    button.SetInteractable(true);
    // The group sits on the canvas object, above the button, and still decides whether the button
    // may be clicked.
    auto& group = canvas.gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_FALSE(button.Click());
    group.SetInteractable(true);
    object.SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ListenersAreReplacedAndRemoved) {
    Canvas& canvas = MakeCanvas("HUD");
    auto& button = MakeElement("Claim", canvas.transform(), {0, 0}, {200, 80}).AddComponent<Button>();
    std::vector<std::string> calls;
    // A persistent call is not removed by RemoveAllListeners, so it runs on both clicks, while the
    // listener added next is gone before the first.
    button.onClick.AddPersistent([&] { calls.push_back("wired"); });
    button.onClick.AddListener([&] { calls.push_back("old"); }).Release();
    button.onClick.RemoveAllListeners();
    auto subscription = button.onClick.AddListener([&] { calls.push_back("new"); });
    button.Click();
    // Resetting the kept subscription removes its listener, so the second click reaches only the
    // persistent call.
    subscription.Reset();
    button.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"wired", "new", "wired"}));
}

TEST_F(EventSystemTest, TapsReachTheTopmostHandlerAndClickNeedsTheSameTarget) {
    Canvas& canvas = MakeCanvas("HUD");
    GameObject& left = MakeElement("Left", canvas.transform(), {-200, 0}, {200, 200});
    GameObject& right = MakeElement("Right", canvas.transform(), {200, 0}, {200, 200});
    std::vector<std::string> log;
    for (GameObject* object : {&left, &right}) {
        object->AddComponent<Recorder>().log = &log;
        // The log is captured by reference but the pointer by value, as the loop variable changes
        // with each pass and is gone when the click arrives.
        object->AddComponent<Button>().onClick.AddListener([&log, object] { log.push_back("click " + object->name()); }).Release();
    }
    // A child without handlers passes the press up to its parent.
    MakeElement("Label", left.transform(), {0, 0}, {50, 50});
    // The point is the centre of Left, where Label lies on top and takes the hit; the log must
    // still name Left.
    Tap({300, 1000});
    EXPECT_EQ(log, (std::vector<std::string>{"down Left", "up Left", "click Left"}));

    log.clear();
    Input& input = world.GetSystem<Input>();
    input.InjectTouchDown(0, {300, 1000});
    world.StepFrame();
    // The move and the release are injected together after the press has had its own frame; the
    // three frames below give both time to be handled.
    input.InjectTouchMove(0, {700, 1000});
    input.InjectTouchUp(0, {700, 1000});
    world.StepFrames(3);
    // Released over another button: up goes to the pressed one, no click.
    EXPECT_EQ(log, (std::vector<std::string>{"down Left", "up Left"}));
}

}  // namespace
}  // namespace Engine::UiTest
