/*
 * Turns pointer input into handler calls and answers what interface lies under a screen point.
 * Enabled canvases and layout groups register here; in the input phase a press or release is
 * raycast through the sorted root canvases, and the nearest handler at or above the top hit
 * receives it. Layouts are rebuilt at the end of the frame. Screen size and safe area live here
 * too, and a change to either is announced through onScreenChanged. The raycasts behind presses
 * and pointer queries share one scratch list, so each query overwrites the last result.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/BlockRecycler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/docui/DocumentInput.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

namespace {

constexpr Vector2 kDefaultScreen{1080.0f, 1920.0f};

// The point is inside when it lies on the same side of all four edges, whichever way the corners
// wind; a point on an edge counts as inside.
bool QuadContains(const std::array<Vector2, 4>& corners, Vector2 point) {
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const Vector2& a = corners[i];
        const Vector2& b = corners[(i + 1) % 4];
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        if (cross > 0.0f) anyPositive = true;
        if (cross < 0.0f) anyNegative = true;
    }
    // The cross product of the diagonals is twice the area. For a quad collapsed to a point every
    // edge product is 0 and neither flag is set, so without this test it would contain every
    // point.
    const Vector2 d1 = corners[2] - corners[0];
    const Vector2 d2 = corners[1] - corners[3];
    return !(anyPositive && anyNegative) && (d1.x * d2.y - d1.y * d2.x) != 0.0f;
}

// A stable sort that needs no buffer: the lists (root canvases, elements
// under one point) are short and sorted every frame.
template <class T, class Less>
void StableSortInPlace(std::vector<T>& items, Less less) {
    // An insertion sort that swaps only on a strict "less", so equal items keep their order.
    for (std::size_t i = 1; i < items.size(); ++i) {
        for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
    }
}

// Unlike Canvas::sortingCanvas, this climbs past canvases that override the sorting, because the
// render mode is taken from the root.
const Canvas& RootCanvas(const Canvas& canvas) {
    const Canvas* current = &canvas;
    while (!current->isRootCanvas()) {
        current = current->transform().parent()->gameObject().GetComponentInParent<Canvas>();
    }
    return *current;
}

// The nearest object from `object` upwards with an active handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* object) {
    // The object itself is tried first, so a click on a button's label reaches the button through
    // the label's parent.
    for (; object != nullptr;) {
        for (std::size_t i = 0, n = object->componentCount(); i < n; ++i) {
            Component& c = object->GetComponentAt(i);
            if (c.isActiveAndEnabled() && ComponentCast<H>(&c) != nullptr) return object;
        }
        Transform* parent = object->transform().parent();
        object = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

template <class H, class Call>
void SendTo(GameObject* object, Call&& call) {
    if (object == nullptr) return;
    // Handlers may change the object's components: collect them first (in
    // recycled memory, so a tap allocates nothing).
    RecycledVector<Ref<Component>> handlers;
    for (std::size_t i = 0, n = object->componentCount(); i < n; ++i) {
        Component& c = object->GetComponentAt(i);
        if (c.isActiveAndEnabled() && ComponentCast<H>(&c) != nullptr) handlers.emplace_back(c);
    }
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        // An earlier handler in this loop may have destroyed or disabled this one, so it is
        // checked again just before its call.
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        try {
            // H is an interface beside Component and not derived from it, so the cast goes across
            // the object and needs dynamic_cast. A std::exception is logged and the remaining
            // handlers still run.
            call(*dynamic_cast<H*>(c));
        } catch (const std::exception& error) {
            Log::Exception(error, object->name());
        }
    }
}

}  // namespace

EventSystem::EventSystem(World& world)
    : WorldSystem(world), screenSize_(kDefaultScreen), safeArea_(Vector2{}, kDefaultScreen) {
    // Input must become current before the pointer is read in the same phase.
    world.GetSystem<Input>();
    ApplyDevice(world.device());
}

void EventSystem::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Input) {
        if (auto* input = world().FindSystem<Input>()) ProcessPointer(*input);
    } else if (phase == FramePhase::EndOfFrame) {
        RebuildLayouts();
    }
}

// The negated tests reject NaN as well as zero and negative sizes. The safe area falls back to the
// whole screen, so a narrower one must be set after the size. Canvases are fitted before the
// event, so listeners see them at the new size.
void EventSystem::SetScreenSize(Vector2 size) {
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) throw std::invalid_argument("EventSystem: screen size must be positive");
    screenSize_ = size;
    safeArea_ = Rect(Vector2{}, size);
    FitCanvases();
    onScreenChanged.Invoke();
}

void EventSystem::SetSafeArea(Rect area) {
    const Rect screen(Vector2{}, screenSize_);
    if (area.width <= 0.0f || area.height <= 0.0f || area.xMin() < screen.xMin() || area.yMin() < screen.yMin() ||
        area.xMax() > screen.xMax() || area.yMax() > screen.yMax()) {
        throw std::invalid_argument("EventSystem: the safe area must lie within the screen");
    }
    safeArea_ = area;
    onScreenChanged.Invoke();
}

void EventSystem::FitCanvases() {
    for (Canvas* canvas : canvases_) canvas->FitScreen(screenSize_);
}

// The list holds plain pointers, so a canvas must unregister before it goes away; Canvas does so
// in OnDisable. Registering twice leaves one entry.
void EventSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}
void EventSystem::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }
void EventSystem::Register(LayoutGroup& group) {
    if (std::find(layouts_.begin(), layouts_.end(), &group) == layouts_.end()) layouts_.push_back(&group);
}
void EventSystem::Unregister(LayoutGroup& group) { std::erase(layouts_, &group); }

void EventSystem::RebuildLayouts() {
    // By index: a rebuild may enable or disable other groups.
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        LayoutGroup* group = layouts_[i];
        try {
            group->Rebuild();
        } catch (const std::exception& error) {
            Log::Exception(error, group->name());
        }
    }
}

std::vector<Canvas*> EventSystem::SortedCanvases() const {
    std::vector<Canvas*> roots;
    SortCanvasesInto(roots);
    return roots;
}

std::vector<Canvas*> EventSystem::SortedCanvases(const CanvasFilter& wants) const {
    std::vector<Canvas*> roots;
    SortCanvasesInto(roots, &wants);
    return roots;
}

// Roots come out in ascending sorting order, back to front, and ties keep the order of
// registration. The filter, when given, sees the canvas's object before the root test.
void EventSystem::SortCanvasesInto(std::vector<Canvas*>& roots, const CanvasFilter* wants) const {
    roots.clear();
    for (Canvas* canvas : canvases_) {
        if ((wants == nullptr || (*wants)(canvas->gameObject())) && canvas->isRootCanvas()) roots.push_back(canvas);
    }
    StableSortInPlace(roots, [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
}

std::optional<std::array<Vector2, 4>> EventSystem::ScreenCorners(const RectTransform& rect) const {
    const Canvas* canvas = rect.gameObject().GetComponentInParent<Canvas>();
    if (canvas == nullptr) return std::nullopt;
    // The mode of the root decides, so a nested canvas's own render mode has no effect here.
    return ScreenCornersOf(rect, rect.rect(), RootCanvas(*canvas).renderMode() == RenderMode::ScreenSpaceOverlay);
}

std::optional<std::array<Vector2, 4>> EventSystem::ScreenCornersOf(const RectTransform& rect, Rect local,
                                                                   bool overlay) const {
    const auto world = rect.WorldCornersOf(local);
    std::array<Vector2, 4> screen;
    // FitScreen maps overlay units to pixels through the canvas's transform, so world x and y
    // already are screen coordinates.
    if (overlay) {
        for (int i = 0; i < 4; ++i) screen[i] = Vector2{world[i].x, world[i].y};
        return screen;
    }
    if (!worldToScreen_) return std::nullopt;
    for (int i = 0; i < 4; ++i) {
        auto point = worldToScreen_(world[i]);
        // One corner that cannot be projected drops the whole rectangle, as a partial quad could
        // not be tested.
        if (!point) return std::nullopt;
        screen[i] = *point;
    }
    return screen;
}

// The result is the upright box around the four corners, so for a rotated rectangle it is larger
// than the rectangle itself.
std::optional<Rect> EventSystem::ScreenBounds(const RectTransform& rect) const {
    auto corners = ScreenCorners(rect);
    if (!corners) return std::nullopt;
    Vector2 low = (*corners)[0];
    Vector2 high = low;
    for (const Vector2& c : *corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

EventSystem::ClipRects EventSystem::ClippingRectsOf(const GameObject& object) {
    ClipRects rects;
    if (const auto* mask = object.GetComponent<Mask>(); mask != nullptr && mask->enabled()) {
        rects.mask = object.GetComponent<RectTransform>();
    }
    if (const auto* scroll = object.GetComponent<ScrollRect>(); scroll != nullptr && scroll->enabled()) {
        // A scroll view without a viewport clips to its own rectangle.
        rects.view = scroll->viewport ? scroll->viewport.Get() : object.GetComponent<RectTransform>();
    }
    return rects;
}

std::optional<Rect> EventSystem::ClipOf(const GameObject& object) const {
    const ClipRects rects = ClippingRectsOf(object);
    std::optional<Rect> clip;
    for (const RectTransform* rect : {rects.mask, rects.view}) {
        if (rect == nullptr) continue;
        auto bounds = ScreenBounds(*rect);
        // A rectangle with no screen bounds adds no limit; if neither has bounds the result is
        // empty and nothing is clipped.
        if (!bounds) continue;
        if (!clip) {
            clip = bounds;
            continue;
        }
        const float xMin = std::max(clip->xMin(), bounds->xMin()), yMin = std::max(clip->yMin(), bounds->yMin());
        const float xMax = std::min(clip->xMax(), bounds->xMax()), yMax = std::min(clip->yMax(), bounds->yMax());
        // The inner max keeps the size from going negative when the two do not overlap: x ranges
        // 0..10 and 20..30 give xMin 20 and xMax 10, which becomes 20..20 with zero width.
        clip = Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
    }
    return clip;
}

// Gives the distance in bytes from a component to its part of another type. Components of one
// concrete type share a layout, so the distance found on one serves for all of them and RoleOf can
// replace a cast with an addition. A part may lie at distance 0, hence the separate NoRole.
std::ptrdiff_t EventSystem::RoleOffset(const Component* component, const void* part) {
    if (part == nullptr) return WalkRoles::NoRole;
    return static_cast<const char*>(part) - reinterpret_cast<const char*>(component);
}

template <class T>
T* EventSystem::RoleOf(Component* component, std::ptrdiff_t offset) {
    if (offset == WalkRoles::NoRole) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

EventSystem::WalkRoles EventSystem::RolesOf(Component& component) const {
    const auto* type = component.componentType();
    KnownRoles* known = nullptr;
    if (type != nullptr) {
        // Each type maps to one slot by its address, and two types may share a slot. The stored
        // type is compared before use, so a clash costs only a fresh set of casts, after which the
        // newer type takes the slot.
        known = &roles_[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kRoleSlots];
        if (known->type == type) return known->roles;
    }
    WalkRoles roles;
    roles.canvas = RoleOffset(&component, ComponentCast<Canvas>(&component));
    roles.graphic = RoleOffset(&component, ComponentCast<Graphic>(&component));
    roles.rect = RoleOffset(&component, ComponentCast<RectTransform>(&component));
    roles.group = RoleOffset(&component, ComponentCast<CanvasGroup>(&component));
    // This records only what the type can do; ClippingRectsOf checks later whether the mask or
    // scroll view is enabled.
    roles.clips = ComponentCast<Mask>(&component) != nullptr || ComponentCast<ScrollRect>(&component) != nullptr;
    if (known != nullptr) *known = {type, roles};
    return roles;
}

// Visits the object before its children and the children in order. The frame is copied at each
// level, so changes reach only the subtree, while depth is shared and keeps counting, which gives
// later graphics higher numbers.
void EventSystem::Walk(GameObject& object, const WalkFrame& above, Vector2 point, int& depth,
                       std::vector<UiHit>& hits) const {
    if (!object.activeInHierarchy()) return;
    WalkFrame here = above;
    // One look at the components: the first of each kind, as GetComponent
    // finds them, and the enabled canvas groups as CanvasGroup::Combine reads them.
    Canvas* nested = nullptr;
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    bool mayClip = false;
    bool ownBlocks = true;
    bool ignoreParents = false;
    for (std::size_t i = 0, n = object.componentCount(); i < n; ++i) {
        Component* c = &object.GetComponentAt(i);
        const WalkRoles roles = RolesOf(*c);
        if (nested == nullptr) nested = RoleOf<Canvas>(c, roles.canvas);
        if (graphic == nullptr) graphic = RoleOf<Graphic>(c, roles.graphic);
        if (rect == nullptr) rect = RoleOf<RectTransform>(c, roles.rect);
        mayClip = mayClip || roles.clips;
        if (const auto* group = RoleOf<CanvasGroup>(c, roles.group); group != nullptr && group->enabled()) {
            ownBlocks = ownBlocks && group->blocksRaycasts();
            ignoreParents = ignoreParents || group->ignoreParentGroups();
        }
    }
    // A group that ignores its parents drops what came from above: under a non-blocking parent,
    // such a group with blocksRaycasts set makes its subtree take taps again.
    here.blocks = ignoreParents ? ownBlocks : (above.blocks && ownBlocks);
    // The walk starts at the root canvas's own object, so that canvas is found again here and must
    // not count as nested. Without an override a nested canvas is reported in the hits but keeps
    // the inherited order.
    if (nested != nullptr && nested != above.canvas && nested->enabled()) {
        here.canvas = nested;
        if (nested->overrideSorting()) here.sortingOrder = nested->sortingOrder();
    }
    // Without a rectangle of its own its children lay out in nothing.
    const Rect local = rect != nullptr ? rect->RectWithin(above.parentSize) : Rect{};
    here.parentSize = rect != nullptr ? local.size() : Vector2{};
    if (graphic != nullptr) {
        // The number is taken before the tests, so graphics that take no taps still use one up.
        const int order = depth++;
        if (!above.clipped && here.blocks && graphic->enabled() && graphic->raycastTarget() && rect != nullptr) {
            auto corners = ScreenCornersOf(*rect, local, above.overlay);
            if (corners && QuadContains(*corners, point)) {
                hits.push_back(UiHit{&object, graphic, here.canvas, here.sortingOrder, order, object.layer()});
            }
        }
    }
    // Content scrolled out of a scroll view's window or outside a mask takes no taps.
    if (mayClip) {
        // The clip applies to the children only: the object's own graphic was tested above, so a
        // mask's background can still be hit outside the part that an inner viewport shows.
        if (auto clip = ClipOf(object); clip && !clip->Contains(point)) here.clipped = true;
    }
    // Nothing below takes the tap; hits keep their order, which is all their depths tell.
    if (here.clipped) return;
    const Transform& t = object.transform();
    for (int i = 0, n = t.childCount(); i < n; ++i) Walk(t.GetChild(i).gameObject(), here, point, depth, hits);
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<UiHit>& hits) {
    hits.clear();
    // The canvases are fitted first so that the corners used below match the current screen.
    FitCanvases();
    // One counter runs through all the canvases in sorted order, so between canvases of equal
    // order the later one ends up on top.
    int depth = 0;
    // A list kept between calls: the camera and the tap handlers ask every frame.
    SortCanvasesInto(sortedScratch_);
    for (Canvas* canvas : sortedScratch_) {
        if (!canvas->isActiveAndEnabled()) continue;
        const bool overlay = canvas->renderMode() == RenderMode::ScreenSpaceOverlay;
        WalkFrame top{canvas, canvas->sortingOrder(), true, false, overlay, {}};
        if (const Transform* parent = canvas->transform().parent()) {
            // Groups above the canvas object count too.
            top.blocks = CanvasGroup::EffectAt(parent->gameObject()).blocksRaycasts;
            if (const auto* parentRect = parent->gameObject().GetComponent<RectTransform>()) {
                top.parentSize = parentRect->size();
            }
        }
        const std::size_t first = hits.size();
        Walk(canvas->gameObject(), top, screenPoint, depth, hits);
        for (std::size_t i = first; i < hits.size(); ++i) hits[i].overlay = overlay;
    }
    // A screen overlay draws over every canvas in the world, whatever their
    // orders: a sign in the world must not take a tap meant for a panel's button.
    StableSortInPlace(hits, [](const UiHit& a, const UiHit& b) {
        // The topmost hit goes first. An overlay hit of order 0 comes before a world hit of order
        // 10; within one kind the higher order wins, then the greater depth.
        if (a.overlay != b.overlay) return a.overlay;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
}

std::vector<UiHit> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<UiHit> hits;
    RaycastAll(screenPoint, hits);
    return hits;
}

bool EventSystem::DocumentBlocks(Vector2 screenPoint) const {
    auto* documents = world().FindSystem<DocUi::DocumentInput>();
    return documents != nullptr && documents->Blocks(screenPoint);
}

// Documents are asked first, and a point they block counts as interface without a raycast.
bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
    if (DocumentBlocks(screenPoint)) return true;
    RaycastAll(screenPoint, scratch_);
    return !scratch_.empty();
}

void EventSystem::ApplyDevice(const Device& device) {
    const Vector2 size{static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())};
    // The size must go first: SetScreenSize resets the safe area, and SetSafeArea checks against
    // the current size. Growing from 1080 by 1920 to 1200 by 2000, a safe area 1950 high would
    // throw if it were set before the size.
    if (size != screenSize_) SetScreenSize(size);
    if (device.SafeArea() != safeArea_) SetSafeArea(device.SafeArea());
}

// Only the topmost hit is considered, so a graphic in front without a click handler on it or its
// ancestors hides a button behind it.
GameObject* EventSystem::ClickTargetAt(Vector2 screenPoint) {
    RaycastAll(screenPoint, scratch_);
    return FindHandler<IPointerClickHandler>(scratch_.empty() ? nullptr : scratch_.front().gameObject);
}

bool EventSystem::IsPointerOverUI() {
    const Input* input = world().FindSystem<Input>();
    return input != nullptr && IsPointerOverUI(input->PointerPosition());
}

void EventSystem::ProcessPointer(const Input& input) {
    // Forgetting the press here means that a release after enabling again cannot finish a click
    // begun before.
    if (!enabled_) {
        pressUp_.Reset();
        pressClick_.Reset();
        return;
    }
    const bool down = input.PointerDown();
    const bool up = input.PointerUp();
    if (!down && !up) return;
    const Vector2 position = input.PointerPosition();
    // With no touch present the pointer id is -1.
    const int pointerId = input.TouchCount() > 0 ? input.GetTouch(0).fingerId : -1;
    if (down) {
        // A press on a blocking document is handled as a press on nothing, which also clears the
        // targets of any earlier press.
        if (DocumentBlocks(position)) scratch_.clear();
        else RaycastAll(position, scratch_);
        GameObject* top = scratch_.empty() ? nullptr : scratch_.front().gameObject;
        pressPosition_ = position;
        pressPointer_ = pointerId;
        const PointerEventData data{position, position, pointerId};
        // The three handlers are looked up separately and may sit on different objects. The up and
        // click targets are stored before any down handler runs, so changes it makes to the
        // hierarchy do not alter them.
        GameObject* downTarget = FindHandler<IPointerDownHandler>(top);
        pressUp_ = FindHandler<IPointerUpHandler>(top);
        pressClick_ = FindHandler<IPointerClickHandler>(top);
        SendTo<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
    // Not an else: a press and release within the same frame run both parts, down first. The event
    // carries the pointer id and position saved at the press.
    if (up) {
        const PointerEventData data{position, pressPosition_, pressPointer_};
        GameObject* upTarget = pressUp_.Get();
        GameObject* clickTarget = pressClick_.Get();
        // The press is over before any handler runs, so the stored targets are cleared first.
        pressUp_.Reset();
        pressClick_.Reset();
        SendTo<IPointerUpHandler>(upTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (clickTarget != nullptr) {
            // The raycast is repeated after the up handlers, so it sees what they changed.
            // Pressing a button's label and releasing on its background finds the same button and
            // clicks; releasing over another control sends only the up event.
            if (ClickTargetAt(position) == clickTarget) {
                SendTo<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            }
        }
    }
}

}  // namespace Engine
