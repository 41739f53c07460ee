/*
 * Lists what the interface shows, finds one listed element by its path id, and taps it. List and
 * Find both start from ScreenDumpEachCanvas and carry the inherited alpha and the visible window
 * down the tree. List walks whole canvases, while Find enters only children whose names fit the
 * id. Both use ScreenDumpEnter, ScreenDumpListed and ScreenDumpChildWindow, so a change to what
 * counts as listed belongs in those helpers, or the two disagree. Press relies on Find, then
 * checks that a tap at the element's centre would reach it before injecting one.
 */
#include "engine/ui/ScreenDump.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/docui/DocumentDump.h"
#include "engine/imgui/Gui.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine {

namespace {

// Counts the siblings of the same name that come before this one. With children Buy, Row, Buy the
// last finds one and becomes "Buy#2". Siblings are counted whether active or not, so hiding one
// does not rename the others.
std::string NameInParent(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    if (parent == nullptr) return object.name();
    int same = 0;
    for (const Transform* sibling : parent->children()) {
        if (sibling == &object.transform()) break;
        if (sibling->gameObject().name() == object.name()) ++same;
    }
    return same == 0 ? object.name() : object.name() + "#" + std::to_string(same + 1);
}

// Whether any of the element shows inside the visible window.
bool Shows(EventSystem& events, const GameObject& object, bool overlay, const Rect& window) {
    const auto* rect = object.GetComponent<RectTransform>();
    // Without a rectangle there is nothing to place, so the element counts as shown.
    if (rect == nullptr) return true;
    auto bounds = events.ScreenBounds(*rect);
    if (!bounds) return !overlay;  // a world canvas without a camera: listed anyway
    // An element of no size is tested as a point, so a zero-sized one still shows when its
    // position lies in the window.
    return bounds->Overlaps(window) || (bounds->width == 0.0f && bounds->height == 0.0f && window.Contains(bounds->position()));
}

// Empty when there is no label below the object; Text then leaves out the quotes for a button.
std::string FirstLabel(const GameObject& object) {
    if (const auto* text = object.GetComponentInChildren<Engine::Text>()) return text->text();
    return {};
}

// Whether the element is of a listed kind, and (with an item) what it is listed as.
bool ScreenDumpKindOf(GameObject& object, ScreenDump::Item* item) {
    // The first kind that matches wins, and controls are tried before graphics: an object with
    // both a Button and an Image is listed once, as a button. A control that is disabled as a
    // component falls through, so the same object may then be listed as its image. A control that
    // is merely not interactable stays a control.
    if (auto* button = object.GetComponent<Button>(); button != nullptr && button->enabled()) {
        if (item == nullptr) return true;
        item->kind = ScreenDump::Kind::Button;
        item->text = FirstLabel(object);
        item->interactable = button->IsInteractable();
    } else if (auto* toggle = object.GetComponent<Toggle>(); toggle != nullptr && toggle->enabled()) {
        if (item == nullptr) return true;
        item->kind = ScreenDump::Kind::Toggle;
        item->text = FirstLabel(object);
        item->interactable = toggle->IsInteractable();
        item->isOn = toggle->isOn();
    } else if (auto* slider = object.GetComponent<Slider>(); slider != nullptr && slider->enabled()) {
        if (item == nullptr) return true;
        item->kind = ScreenDump::Kind::Slider;
        item->interactable = slider->IsInteractable();
        item->value = slider->value();
    } else if (auto* text = object.GetComponent<Engine::Text>();
               text != nullptr && text->enabled() && text->color().a > 0.0f && !text->text().empty()) {
        if (item == nullptr) return true;
        item->kind = ScreenDump::Kind::Text;
        item->text = text->text();
    } else if (auto* image = object.GetComponent<Image>();
               image != nullptr && image->enabled() && image->color().a > 0.0f && !image->sprite().empty()) {
        if (item == nullptr) return true;
        item->kind = ScreenDump::Kind::Image;
        item->sprite = image->sprite();
    } else if (auto* raw = object.GetComponent<RawImage>();
               raw != nullptr && raw->enabled() && raw->color().a > 0.0f && raw->texture() != nullptr) {
        if (item == nullptr) return true;
        item->kind = ScreenDump::Kind::RawImage;
        item->text = std::to_string(raw->texture()->Width()) + "x" + std::to_string(raw->texture()->Height());
    } else {
        return false;
    }
    return true;
}

// Whether the element is listed at all, and what it is listed as. What it
// is comes first: most elements are plain containers, and placing one on the
// screen costs its corners.
bool ScreenDumpListed(EventSystem& events, GameObject& object, bool overlay, const Rect& window, ScreenDump::Item* item) {
    if (!ScreenDumpKindOf(object, item)) return false;
    // The item may already be filled in when this returns false, so a caller must use it only
    // after true.
    if (!Shows(events, object, overlay, window)) return false;
    if (item != nullptr) item->object = &object;
    return true;
}

// Entering an element: false when it and its children are not shown (inactive
// or faded out); else the alpha its children inherit.
bool ScreenDumpEnter(const GameObject& object, float& alpha) {
    // Children of an inactive object are inactive too, so the whole branch can be skipped.
    if (!object.activeInHierarchy()) return false;
    CanvasGroup::Effect own;
    const bool ignore = CanvasGroup::Combine(object, own);
    // A group of alpha 0.5 under an inherited 0.5 gives 0.25; if it ignores its parents it gives
    // 0.5. The caller's variable is overwritten, so it must hold the parent's alpha on entry and
    // be a separate copy for each sibling.
    alpha = ignore ? own.alpha : alpha * own.alpha;
    return alpha > 0.0f;
}

// The window the element's children show in.
Rect ScreenDumpChildWindow(EventSystem& events, const GameObject& object, Rect window) {
    if (auto clip = events.ClipOf(object)) {
        // Intersects the clip with the window inherited so far, so nested clips can only narrow
        // it.
        const float xMin = std::max(window.xMin(), clip->xMin()), yMin = std::max(window.yMin(), clip->yMin());
        const float xMax = std::min(window.xMax(), clip->xMax()), yMax = std::min(window.yMax(), clip->yMax());
        // Where the two do not meet, the upper edge is raised to the lower one. A window from 0 to
        // 100 and a clip from 150 to 200 give 150 to 150, a width of zero instead of minus 50.
        window = Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
    }
    return window;
}

// Adds the object and then its children, parents before children. The alpha and window are copies,
// so what one branch does to them does not reach its siblings.
void Walk(EventSystem& events, GameObject& object, const std::string& parentId, float alpha, bool overlay,
          Rect window, std::vector<ScreenDump::Item>& items) {
    if (!ScreenDumpEnter(object, alpha)) return;
    // An empty parent id marks the root canvas. It goes by its plain name without a "#" number, as
    // in IdOf, and is not added here because List has already added it as a Canvas item.
    const std::string id = parentId.empty() ? object.name() : parentId + "/" + NameInParent(object);
    if (!parentId.empty()) {
        ScreenDump::Item item;
        if (ScreenDumpListed(events, object, overlay, window, &item)) {
            item.id = id;
            items.push_back(std::move(item));
        }
    }
    // Narrowed only after the object itself was tested: an element's own clip applies to its
    // children, not to itself.
    window = ScreenDumpChildWindow(events, object, window);
    const Transform& t = object.transform();
    for (int i = 0, n = t.childCount(); i < n; ++i) {
        Walk(events, t.GetChild(i).gameObject(), id, alpha, overlay, window, items);
    }
}

// The listing's walk narrowed to one id: only children whose id begins the
// rest of it are entered, so no other id is built. `rest` is what follows the
// parent's id and its '/'. The first listed element with the id, in the
// listing's order, or null.
GameObject* ScreenDumpFindUnder(EventSystem& events, GameObject& parent, std::string_view rest, float alpha,
                                bool overlay, Rect window) {
    const Transform& t = parent.transform();
    for (int i = 0, n = t.childCount(); i < n; ++i) {
        GameObject& child = t.GetChild(i).gameObject();
        // A cheap test first: NameInParent has to go through the siblings, and its result begins
        // with the plain name anyway.
        if (!rest.starts_with(child.name())) continue;
        const std::string name = NameInParent(child);
        // The name must end where the id ends or at a '/'. For "Buy#2" the first Buy is refused
        // because '#' follows its name, and the second matches in full; for "Shop/Buy" the child
        // Shop matches and "Buy" is left for the next level.
        if (!rest.starts_with(name) || (rest.size() > name.size() && rest[name.size()] != '/')) continue;
        float childAlpha = alpha;
        if (!ScreenDumpEnter(child, childAlpha)) continue;
        // A match that is not listed does not end the search, nor does a branch without a result:
        // names may themselves contain '#' or '/', so a later sibling can still fit the same id.
        if (rest.size() == name.size() && ScreenDumpListed(events, child, overlay, window, nullptr)) return &child;
        if (rest.size() > name.size()) {
            const Rect inner = ScreenDumpChildWindow(events, child, window);
            if (GameObject* found = ScreenDumpFindUnder(events, child, rest.substr(name.size() + 1), childAlpha, overlay, inner))
                return found;
        }
    }
    return nullptr;
}

}  // namespace

const char* ScreenDump::KindName(Kind kind) {
    switch (kind) {
        case Kind::Canvas: return "canvas";
        case Kind::Text: return "text";
        case Kind::Image: return "image";
        case Kind::Button: return "button";
        case Kind::Toggle: return "toggle";
        case Kind::Slider: return "slider";
        case Kind::RawImage: return "raw image";
    }
    // Reached only by a value outside the enumeration.
    return "element";
}

// Climbs from the object to its root canvas, or to the topmost object if there is none, then joins
// the names in reverse: Buy, Shop, HUD become "HUD/Shop/Buy". Visibility is not checked, so an
// object can have an id here that Find does not return.
std::string ScreenDump::IdOf(const GameObject& object) {
    std::vector<std::string> parts;
    for (const GameObject* current = &object;;) {
        const Canvas* canvas = current->GetComponent<Canvas>();
        const Transform* parent = current->transform().parent();
        if ((canvas != nullptr && canvas->isRootCanvas()) || parent == nullptr) {
            parts.push_back(current->name());
            break;
        }
        parts.push_back(NameInParent(*current));
        current = &parent->gameObject();
    }
    std::string id;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!id.empty()) id += '/';
        id += *it;
    }
    return id;
}

namespace {

// The root canvases the listing covers whose root the caller wants (asked
// first: most readers want one canvas), in drawing order, each with the alpha
// its parents give it, the window it shows in and whether it is an overlay.
template <class Visit>
void ScreenDumpEachCanvas(EventSystem& events, const EventSystem::CanvasFilter& wants, Visit&& visit) {
    for (Canvas* canvas : events.SortedCanvases(wants)) {
        if (!canvas->isActiveAndEnabled()) continue;
        GameObject& root = canvas->gameObject();
        if (CanvasGroup::EffectAt(root).alpha <= 0.0f) continue;  // faded out as a whole
        float alpha = 1.0f;
        // Only the parents' alpha is passed on, because ScreenDumpEnter multiplies in the root's
        // own group. With 0.5 on the parent and 0.5 on the root, passing the root's effect would
        // count its group twice.
        if (const Transform* parent = root.transform().parent()) alpha = CanvasGroup::EffectAt(parent->gameObject()).alpha;
        const bool overlay = canvas->renderMode() == RenderMode::ScreenSpaceOverlay;
        // World canvases are not clipped to the screen here: the camera decides.
        const Rect window = overlay ? Rect(Vector2{}, events.screenSize()) : Rect(-1e30f, -1e30f, 2e30f, 2e30f);
        // A visitor returns true to stop. Find does so at its first match; List returns false to
        // visit each canvas.
        if (visit(*canvas, root, alpha, overlay, window)) return;
    }
}

}  // namespace

// An empty prefix begins every name, so no canvas is left out.
std::vector<ScreenDump::Item> ScreenDump::List(World& world) { return List(world, {std::string_view()}); }

std::vector<ScreenDump::Item> ScreenDump::List(World& world, std::initializer_list<std::string_view> canvasPrefixes) {
    auto& events = world.GetSystem<EventSystem>();
    std::vector<Item> items;
    const auto wants = [&](const GameObject& root) {
        // A canvas's ids are its name and its name, '/', a path.
        const std::string& name = root.name();
        // Matches in both directions. The prefix "HU" takes the canvas HUD, and so does
        // "HUD/Shop", which is longer but continues with '/' after the name; "HUD2" does not. The
        // size test comes first to keep the index in range. The prefixes choose canvases only: a
        // chosen canvas is listed whole. An empty list chooses none.
        return std::any_of(canvasPrefixes.begin(), canvasPrefixes.end(), [&](std::string_view prefix) {
            return name.starts_with(prefix) ||
                   (prefix.size() > name.size() && prefix.starts_with(name) && prefix[name.size()] == '/');
        });
    };
    ScreenDumpEachCanvas(events, wants, [&](Canvas& canvas, GameObject& root, float alpha, bool overlay, Rect window) {
        Item item;
        item.kind = Kind::Canvas;
        item.id = root.name();
        item.text = std::to_string(canvas.sortingOrder());
        item.object = &root;
        items.push_back(std::move(item));
        Walk(events, root, {}, alpha, overlay, window, items);
        return false;
    });
    return items;
}

std::string ScreenDump::Text(World& world) {
    std::ostringstream out;
    for (const Item& item : List(world)) {
        if (item.kind == Kind::Canvas) {
            out << "canvas " << item.id << " order " << item.text << '\n';
            continue;
        }
        out << "  " << KindName(item.kind) << ' ' << item.id;
        switch (item.kind) {
            case Kind::Text: out << " \"" << item.text << '"'; break;
            case Kind::Image: out << " sprite " << item.sprite; break;
            case Kind::RawImage: out << " texture " << item.text; break;
            case Kind::Button:
                if (!item.text.empty()) out << " \"" << item.text << '"';
                out << (item.interactable ? " interactable" : " disabled");
                break;
            case Kind::Toggle:
                out << (item.isOn ? " on" : " off") << (item.interactable ? " interactable" : " disabled");
                break;
            case Kind::Slider: out << " value " << item.value << (item.interactable ? " interactable" : " disabled"); break;
            // Canvas items were written above and never get here; the case completes the switch.
            case Kind::Canvas: break;
        }
        out << '\n';
    }
    out << DocUi::DocumentDump::Text(world);
    out << GuiText(world);
    return out.str();
}

std::string ScreenDump::GuiText(World& world) {
    std::ostringstream out;
    const float height = world.GetSystem<EventSystem>().screenSize().y;
    for (const GuiDrawCall& call : world.GetSystem<Gui>().DrawCalls()) {
        std::string text;
        // A line break is written as a backslash and an n, which keeps each call on one line of
        // the output.
        for (char c : call.text) text += c == '\n' ? std::string("\\n") : std::string(1, c);
        const Rect screen = Gui::ToScreen(call.rect, height);
        char rect[96];
        // Text longer than the buffer is cut off, not written past its end.
        std::snprintf(rect, sizeof rect, " at %.1f %.1f size %.1f %.1f", screen.x, screen.y, screen.width, screen.height);
        switch (call.control) {
            case GuiControl::Box: out << "gui box \"" << text << '"' << rect << '\n'; break;
            case GuiControl::Label: out << "gui label \"" << text << "\"\n"; break;
            case GuiControl::Button: out << "gui button \"" << text << '"' << rect << '\n'; break;
            case GuiControl::Texture:
                out << "gui texture " << call.texture->Width() << 'x' << call.texture->Height() << rect << '\n';
                break;
        }
    }
    return out.str();
}

GameObject* ScreenDump::Find(World& world, std::string_view id) {
    auto& events = world.GetSystem<EventSystem>();
    GameObject* found = nullptr;
    // The first letters first: a press or a look asks this of every canvas.
    const auto wants = [&](const GameObject& root) {
        // The size test must come first: it makes sure that id[0] exists when the name is not
        // empty.
        const std::string& name = root.name();
        return name.size() <= id.size() && (name.empty() || name[0] == id[0]) && id.starts_with(name);
    };
    ScreenDumpEachCanvas(events, wants, [&](Canvas&, GameObject& root, float alpha, bool overlay, Rect window) {
        const std::string& name = root.name();
        // The filter has established that the id begins with the name, so a different length means
        // a longer id and the index below is valid. For "HUD/Shop/Buy" and the canvas HUD, id[3]
        // is '/' and "Shop/Buy" is searched for. ScreenDumpEnter runs before the search and
        // updates the alpha passed to it.
        if (id.size() == name.size()) found = &root;  // the canvas itself is listed first
        else if (id[name.size()] == '/' && ScreenDumpEnter(root, alpha))
            found = ScreenDumpFindUnder(events, root, id.substr(name.size() + 1), alpha, overlay,
                                        ScreenDumpChildWindow(events, root, window));
        return found != nullptr;
    });
    return found;
}

bool ScreenDump::Press(World& world, std::string_view id) {
    // Kept in a local until Press returns, so it spans the document path and the refusals as well.
    const InputState::Heard heard(world.GetSystem<Input>(), InputEvent::Named(InputEvent::Kind::Press, id));
    // Documents are asked first, so an id that both a document and a canvas list goes to the
    // document.
    if (DocUi::DocumentDump::Lists(world, id)) return DocUi::DocumentDump::Press(world, id);
    GameObject* object = Find(world, id);
    if (object == nullptr) {
        Log::Warning("ScreenDump: nothing on screen with id " + std::string(id));
        return false;
    }
    auto& events = world.GetSystem<EventSystem>();
    if (!events.enabled()) {
        Log::Warning("ScreenDump: " + std::string(id) + " cannot be pressed: the canvases' input is off");
        return false;
    }
    const auto* rect = object->GetComponent<RectTransform>();
    auto corners = rect != nullptr ? events.ScreenCorners(*rect) : std::nullopt;
    if (!corners) {
        Log::Warning("ScreenDump: " + std::string(id) + " cannot be placed on the screen");
        return false;
    }
    // The midpoint of two opposite corners is the centre of the rectangle even when it is rotated:
    // (10, 20) and (110, 60) give (60, 40).
    const Vector2 centre = ((*corners)[0] + (*corners)[2]) * 0.5f;
    if (events.DocumentBlocks(centre)) {
        Log::Warning("ScreenDump: a tap on " + std::string(id) + " would reach a document shown over it");
        return false;
    }
    GameObject* target = events.ClickTargetAt(centre);
    // The target must be the very object asked for. Pressing the id of a label is refused when the
    // click would go to the button around it, and the warning then gives the button's id.
    if (target != object) {
        std::string reached = target != nullptr ? IdOf(*target) : std::string("nothing");
        if (target == nullptr) {
            // Name what swallows the tap: an unclickable panel drawn over the control.
            const std::vector<UiHit> hits = events.RaycastAll(centre);
            if (!hits.empty() && hits.front().gameObject != nullptr)
                reached += " (covered by " + IdOf(*hits.front().gameObject) + ")";
        }
        Log::Warning("ScreenDump: a tap on " + std::string(id) + " would reach " + reached);
        return false;
    }
    // True means that the tap was handed to the input, not that the element has already reacted.
    world.GetSystem<Input>().InjectTap(centre);
    return true;
}

}  // namespace Engine
