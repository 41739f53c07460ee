#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiHit.h"

namespace Engine {

class Canvas;
class Component;
class Device;
class GameObject;
class Input;
class LayoutGroup;
class RectTransform;

// The world's interface events: `world.GetSystem<EventSystem>()`.
// Hit test: every active canvas is walked in drawing order; a graphic is hit
// when it is a raycast target, every canvas group above lets raycasts through
// and the point lies in its rectangle. Hits come topmost first, as drawn: overlay
// canvases before world ones, then higher sorting order, then what draws later
// (later siblings, deeper children). At the input phase the primary pointer's press, release and
// click go to the handlers of the topmost hit. At the end of the frame
// layout groups are rebuilt.
class EventSystem final : public WorldSystem {
public:
    explicit EventSystem(World& world);

    FramePhaseMask Phases() const override {
        return PhaseBit(FramePhase::Input) | PhaseBit(FramePhase::EndOfFrame);
    }
    void OnFramePhase(FramePhase phase) override;

    // Screen size in pixels that overlay canvases cover.
    Vector2 screenSize() const { return screenSize_; }
    // Positive sizes only (std::invalid_argument). Resets the safe area to the
    // whole screen.
    void SetScreenSize(Vector2 size);
    // The part of the screen clear of notches and rounded corners, in pixels.
    Rect safeArea() const { return safeArea_; }
    void SetSafeArea(Rect area);
    // Takes the screen size and safe area of the device when they differ.
    void ApplyDevice(const Device& device);
    // Raised after the screen size or the safe area changed.
    Event<> onScreenChanged;
    // Maps a world point to a screen point (the camera), for world-space
    // canvases; without one they take no taps. Answers nullopt behind the camera.
    using WorldToScreen = std::function<std::optional<Vector2>(Vector3)>;
    void SetWorldToScreen(WorldToScreen projector) { worldToScreen_ = std::move(projector); }

    // Disabled, it dispatches nothing (the documents' input goes on).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    // Whether a shown document takes the pointer there: canvases below it see nothing.
    bool DocumentBlocks(Vector2 screenPoint) const;

    std::vector<UiHit> RaycastAll(Vector2 screenPoint);
    // The same into a caller's list (cleared first), to reuse its memory.
    void RaycastAll(Vector2 screenPoint, std::vector<UiHit>& hits);
    bool IsPointerOverUI();
    bool IsPointerOverUI(Vector2 screenPoint);
    // The object a press at this point would click (nearest click handler
    // from the topmost hit upwards), or null.
    GameObject* ClickTargetAt(Vector2 screenPoint);

    // The element's screen-space corners (bottom left, top left, top right,
    // bottom right), or nullopt when it cannot be placed on the screen.
    std::optional<std::array<Vector2, 4>> ScreenCorners(const RectTransform& rect) const;
    // The axis-aligned screen rectangle around those corners.
    std::optional<Rect> ScreenBounds(const RectTransform& rect) const;
    // The rectangles that clip the object's children: its own when it holds
    // an enabled mask, its scroll view's viewport (or itself) when it holds an
    // enabled scroll view; null where there is none.
    struct ClipRects {
        const RectTransform* mask = nullptr;
        const RectTransform* view = nullptr;
    };
    static ClipRects ClippingRectsOf(const GameObject& object);
    // What the object shows of its children on the screen (the overlap of
    // those rectangles' screen bounds), or nullopt when nothing clips them.
    std::optional<Rect> ClipOf(const GameObject& object) const;

    // Active root canvases in drawing order (lowest sorting order first).
    std::vector<Canvas*> SortedCanvases() const;
    // Only those whose object `wants` takes, asked before anything else: a
    // reader after one canvas sorts no others.
    using CanvasFilter = std::function<bool(const GameObject&)>;
    std::vector<Canvas*> SortedCanvases(const CanvasFilter& wants) const;

    // Pointer events of the frame, as the input phase sends them.
    void ProcessPointer(const Input& input);

    // Registration by the components themselves.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(LayoutGroup& group);
    void Unregister(LayoutGroup& group);
    void RebuildLayouts();

private:
    // What a walk down one root canvas carries to each child.
    struct WalkFrame {
        Canvas* canvas;       // the nearest enabled canvas
        int sortingOrder;     // the order its hits sort by
        bool blocks;          // the groups above let raycasts through
        bool clipped;         // a mask or scroll view above leaves the point out
        bool overlay;         // the root canvas is a screen overlay
        Vector2 parentSize;   // the parent's rectangle size (zero without one)
    };
    void Walk(GameObject& object, const WalkFrame& above, Vector2 point, int& depth, std::vector<UiHit>& hits) const;
    // What the walk looks for in a component, as offsets of its casts (NoRole
    // where it is none of that): learnt once per made type, since the walk
    // meets every component of every shown element at each hit test.
    struct WalkRoles {
        static constexpr std::ptrdiff_t NoRole = PTRDIFF_MIN;
        std::ptrdiff_t canvas = NoRole;
        std::ptrdiff_t graphic = NoRole;
        std::ptrdiff_t rect = NoRole;
        std::ptrdiff_t group = NoRole;
        bool clips = false;  // a mask or a scroll view
    };
    WalkRoles RolesOf(Component& component) const;
    static std::ptrdiff_t RoleOffset(const Component* component, const void* part);
    // The component's part at that offset (the one ComponentCast keeps), or null.
    template <class T>
    static T* RoleOf(Component* component, std::ptrdiff_t offset);
    // ScreenCorners of `rect` laid out as `local`, its root canvas known.
    std::optional<std::array<Vector2, 4>> ScreenCornersOf(const RectTransform& rect, Rect local, bool overlay) const;
    void FitCanvases();
    void SortCanvasesInto(std::vector<Canvas*>& roots, const CanvasFilter* wants = nullptr) const;

    Vector2 screenSize_;
    Rect safeArea_;
    bool enabled_ = true;
    WorldToScreen worldToScreen_;
    std::vector<Canvas*> canvases_;
    std::vector<LayoutGroup*> layouts_;
    std::vector<UiHit> scratch_;
    std::vector<Canvas*> sortedScratch_;
    // By made type, one slot per address hash: a look is a load and a compare,
    // a clash only works the roles out again.
    struct KnownRoles {
        const void* type = nullptr;
        WalkRoles roles;
    };
    static constexpr std::size_t kRoleSlots = 256;
    mutable std::array<KnownRoles, kRoleSlots> roles_{};

    // The press in progress.
    Ref<GameObject> pressUp_;
    Ref<GameObject> pressClick_;
    Vector2 pressPosition_;
    int pressPointer_ = -1;
};

}  // namespace Engine
