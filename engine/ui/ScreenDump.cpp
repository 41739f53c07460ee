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
    if (rect == nullptr) return true;
    auto bounds = events.ScreenBounds(*rect);
    if (!bounds) return !overlay;  // a world canvas without a camera: listed anyway
    return bounds->Overlaps(window) || (bounds->width == 0.0f && bounds->height == 0.0f && window.Contains(bounds->position()));
}

std::string FirstLabel(const GameObject& object) {
    if (const auto* text = object.GetComponentInChildren<Engine::Text>()) return text->text();
    return {};
}

void Walk(EventSystem& events, GameObject& object, const std::string& parentId, float alpha, bool overlay,
          Rect window, std::vector<ScreenDump::Item>& items) {
    if (!object.activeInHierarchy()) return;
    CanvasGroup::Effect own;
    const bool ignore = CanvasGroup::Combine(object, own);
    alpha = ignore ? own.alpha : alpha * own.alpha;
    if (alpha <= 0.0f) return;
    const std::string id = parentId.empty() ? object.name() : parentId + "/" + NameInParent(object);
    if (!parentId.empty() && Shows(events, object, overlay, window)) {
        ScreenDump::Item item;
        item.id = id;
        item.object = &object;
        if (auto* button = object.GetComponent<Button>(); button != nullptr && button->enabled()) {
            item.kind = ScreenDump::Kind::Button;
            item.text = FirstLabel(object);
            item.interactable = button->IsInteractable();
            items.push_back(item);
        } else if (auto* toggle = object.GetComponent<Toggle>(); toggle != nullptr && toggle->enabled()) {
            item.kind = ScreenDump::Kind::Toggle;
            item.text = FirstLabel(object);
            item.interactable = toggle->IsInteractable();
            item.isOn = toggle->isOn();
            items.push_back(item);
        } else if (auto* slider = object.GetComponent<Slider>(); slider != nullptr && slider->enabled()) {
            item.kind = ScreenDump::Kind::Slider;
            item.interactable = slider->IsInteractable();
            item.value = slider->value();
            items.push_back(item);
        } else if (auto* text = object.GetComponent<Engine::Text>();
                   text != nullptr && text->enabled() && text->color().a > 0.0f && !text->text().empty()) {
            item.kind = ScreenDump::Kind::Text;
            item.text = text->text();
            items.push_back(item);
        } else if (auto* image = object.GetComponent<Image>();
                   image != nullptr && image->enabled() && image->color().a > 0.0f && !image->sprite().empty()) {
            item.kind = ScreenDump::Kind::Image;
            item.sprite = image->sprite();
            items.push_back(item);
        } else if (auto* raw = object.GetComponent<RawImage>();
                   raw != nullptr && raw->enabled() && raw->color().a > 0.0f && raw->texture() != nullptr) {
            item.kind = ScreenDump::Kind::RawImage;
            item.text = std::to_string(raw->texture()->Width()) + "x" + std::to_string(raw->texture()->Height());
            items.push_back(item);
        }
    }
    if (auto clip = events.ClipOf(object)) {
        const float xMin = std::max(window.xMin(), clip->xMin()), yMin = std::max(window.yMin(), clip->yMin());
        const float xMax = std::min(window.xMax(), clip->xMax()), yMax = std::min(window.yMax(), clip->yMax());
        window = Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
    }
    const Transform& t = object.transform();
    for (int i = 0, n = t.childCount(); i < n; ++i) {
        Walk(events, t.GetChild(i).gameObject(), id, alpha, overlay, window, items);
    }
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
    return "element";
}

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

std::vector<ScreenDump::Item> ScreenDump::List(World& world) {
    auto& events = world.GetSystem<EventSystem>();
    std::vector<Item> items;
    for (Canvas* canvas : events.SortedCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        GameObject& root = canvas->gameObject();
        if (CanvasGroup::EffectAt(root).alpha <= 0.0f) continue;  // faded out as a whole
        float alpha = 1.0f;
        if (const Transform* parent = root.transform().parent()) alpha = CanvasGroup::EffectAt(parent->gameObject()).alpha;
        Item item;
        item.kind = Kind::Canvas;
        item.id = root.name();
        item.text = std::to_string(canvas->sortingOrder());
        item.object = &root;
        items.push_back(item);
        const bool overlay = canvas->renderMode() == RenderMode::ScreenSpaceOverlay;
        // World canvases are not clipped to the screen here: the camera decides.
        const Rect window = overlay ? Rect(Vector2{}, events.screenSize()) : Rect(-1e30f, -1e30f, 2e30f, 2e30f);
        Walk(events, root, {}, alpha, overlay, window, items);
    }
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
        for (char c : call.text) text += c == '\n' ? std::string("\\n") : std::string(1, c);
        const Rect screen = Gui::ToScreen(call.rect, height);
        char rect[96];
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
    for (const Item& item : List(world)) {
        if (item.id == id) return item.object;
    }
    return nullptr;
}

bool ScreenDump::Press(World& world, std::string_view id) {
    const InputState::Heard heard(world.GetSystem<Input>(), InputEvent::Named(InputEvent::Kind::Press, id));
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
    const Vector2 centre = ((*corners)[0] + (*corners)[2]) * 0.5f;
    if (events.DocumentBlocks(centre)) {
        Log::Warning("ScreenDump: a tap on " + std::string(id) + " would reach a document shown over it");
        return false;
    }
    GameObject* target = events.ClickTargetAt(centre);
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
    world.GetSystem<Input>().InjectTap(centre);
    return true;
}

}  // namespace Engine
