/*
 * Turns JSON text into a checked tree and the tree into game objects. Load reads the text and
 * hands it to Parse, which accepts the tree only once UiTemplateValid has walked it; the build
 * helpers then index arrays and read names without checking again, so a new key that they read by
 * index needs its check added there. Instantiate only reads the tree, so one template can be built
 * many times, and each node gets its components before its children.
 */
#include "engine/ui/UiTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHit.h"

namespace Engine {

namespace {

// Both bounds are inclusive: 3 and 4 accept [1, 0, 0] and [1, 0, 0, 0.5] but not [1, 0].
bool UiTemplateNumbers(const Json::Tree& value, std::size_t minCount, std::size_t maxCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (const auto& item : value)
        if (!item.is_number()) return false;
    return true;
}

// Every node an object with a name; every known part of the right shape.
bool UiTemplateValid(const Json::Tree& node, std::string& why) {
    if (!node.is_object()) return why = "a node is not an object", false;
    if (!node.contains("name") || !node["name"].is_string()) return why = "a node has no name", false;
    const std::string name = node["name"].get<std::string>();
    // A part may be missing, but one that is present must be an object, because the builder looks
    // keys up in it without a check.
    for (const char* part : {"rect", "image", "text", "button", "slider", "canvas"})
        if (node.contains(part) && !node[part].is_object()) return why = name + ": \"" + part + "\" is not an object", false;
    if (node.contains("rect")) {
        // Runs over whatever keys the rect has, so a key the builder doesn't know is rejected too
        // unless it holds two numbers.
        for (const auto& [key, value] : node["rect"].items())
            if (!UiTemplateNumbers(value, 2, 2)) return why = name + ": rect " + key + " is not two numbers", false;
    }
    for (const char* part : {"image", "text", "button"}) {
        if (!node.contains(part)) continue;
        for (const char* key : {"color", "labelColor"})
            if (node[part].contains(key) && !UiTemplateNumbers(node[part][key], 3, 4))
                return why = name + ": " + part + " " + key + " is not 3 or 4 numbers", false;
    }
    if (!node.contains("children")) return true;
    if (!node["children"].is_array()) return why = name + ": children is not a list", false;
    // Depth first, stopping at the first bad node, so why describes the node at fault itself and
    // not its parents.
    for (const auto& child : node["children"])
        if (!UiTemplateValid(child, why)) return false;
    return true;
}

// A missing key keeps the fallback; a present one is indexed straight away, which relies on the
// two-number check in UiTemplateValid.
Vector2 UiTemplateVector(const Json::Tree& object, const char* key, Vector2 fallback) {
    if (!object.contains(key)) return fallback;
    const auto& value = object[key];
    return {value[0].get<float>(), value[1].get<float>()};
}

// [1, 0, 0] becomes opaque red, as a missing fourth number reads as alpha 1; [1, 0, 0, 0.5] keeps
// its 0.5.
Color UiTemplateColor(const Json::Tree& object, const char* key, Color fallback) {
    if (!object.contains(key)) return fallback;
    const auto& value = object[key];
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value.size() == 4 ? value[3].get<float>() : 1.0f};
}

// A value of the wrong type gives the fallback without an error, unlike rects and colors, which
// fail the whole template: "fontSize": "big" leaves the size alone.
template <class T>
T UiTemplateValue(const Json::Tree& object, const char* key, T fallback) {
    if (!object.contains(key)) return fallback;
    const auto& value = object[key];
    if constexpr (std::is_same_v<T, bool>) return value.is_boolean() ? value.get<bool>() : fallback;
    else if constexpr (std::is_same_v<T, std::string>) return value.is_string() ? value.get<std::string>() : fallback;
    else return value.is_number() ? value.get<T>() : fallback;
}

// Anchors on the parent's opposite corners with no added size make the rect cover the parent,
// whatever size the parent has.
void UiTemplateStretch(RectTransform& rect) {
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

void UiTemplateBuild(World& world, const Json::Tree& node, GameObject& object) {
    object.SetLayer(kUiLayer);
    // Added even when the node has no rect; each key left out of a rect falls back to the
    // component's current value.
    auto& rect = object.AddComponent<RectTransform>();
    if (node.contains("rect")) {
        const auto& r = node["rect"];
        rect.SetAnchorMin(UiTemplateVector(r, "anchorMin", rect.anchorMin()));
        rect.SetAnchorMax(UiTemplateVector(r, "anchorMax", rect.anchorMax()));
        rect.SetPivot(UiTemplateVector(r, "pivot", rect.pivot()));
        rect.SetSizeDelta(UiTemplateVector(r, "size", rect.sizeDelta()));
        rect.SetAnchoredPosition(UiTemplateVector(r, "position", rect.anchoredPosition()));
    }
    if (node.contains("image")) {
        const auto& i = node["image"];
        auto& image = object.AddComponent<Image>();
        image.SetColor(UiTemplateColor(i, "color", Color::white()));
        image.SetRaycastTarget(UiTemplateValue(i, "raycastTarget", true));
        image.SetSprite(UiTemplateValue(i, "sprite", std::string()));
    }
    if (node.contains("text")) {
        const auto& t = node["text"];
        auto& text = object.AddComponent<Text>();
        text.SetText(UiTemplateValue(t, "text", std::string()));
        text.SetFontSize(UiTemplateValue(t, "fontSize", text.fontSize()));
        text.SetColor(UiTemplateColor(t, "color", text.color()));
        text.SetRaycastTarget(false);
    }
    if (node.contains("slider")) {
        const auto& s = node["slider"];
        auto& slider = object.AddComponent<Slider>();
        const float low = UiTemplateValue(s, "min", 0.0f), high = UiTemplateValue(s, "max", 1.0f);
        // Both ends are defaulted before the comparison: {"min": 2} alone gives 2 and 1, so the
        // range is skipped and the slider keeps its own.
        if (low <= high) slider.SetRange(low, high);
        slider.SetValueWithoutNotify(UiTemplateValue(s, "value", 0.0f));
    }
    if (node.contains("button")) {
        const auto& b = node["button"];
        object.AddComponent<Button>();
        if (b.contains("label")) {
            GameObject& label = world.CreateGameObject("Label", &object.transform());
            label.SetLayer(kUiLayer);
            UiTemplateStretch(label.AddComponent<RectTransform>());
            auto& text = label.AddComponent<Text>();
            text.SetText(UiTemplateValue(b, "label", std::string()));
            text.SetFontSize(UiTemplateValue(b, "fontSize", text.fontSize()));
            text.SetColor(UiTemplateColor(b, "labelColor", text.color()));
            // Keeps the label from becoming the pointer's target in front of its button.
            text.SetRaycastTarget(false);
        }
    }
    if (!node.contains("children")) return;
    // Only Instantiate reads "canvas", from the root; on a deeper node it is shape-checked and
    // otherwise ignored.
    for (const auto& child : node["children"]) {
        GameObject& made = world.CreateGameObject(child["name"].get<std::string>(), &object.transform());
        UiTemplateBuild(world, child, made);
    }
}

}  // namespace

std::shared_ptr<const UiTemplate> UiTemplate::Load(const Resources& resources, std::string_view name, std::string* error) {
    const std::optional<std::string> text = resources.LoadText(name);
    if (!text) {
        if (error) *error = "no packaged template " + std::string(name);
        return nullptr;
    }
    std::string why;
    auto made = Parse(*text, &why);
    if (!made && error) *error = "template " + std::string(name) + " is malformed: " + why;
    return made;
}

std::shared_ptr<const UiTemplate> UiTemplate::Parse(std::string_view text, std::string* error) {
    auto made = std::make_shared<UiTemplate>();
    const Json::JsonResult parsed = Json::Parse(text, made->tree_);
    std::string why;
    if (!parsed) why = parsed.error;
    else if (!UiTemplateValid(made->tree_, why)) made->tree_ = Json::Tree();
    if (!why.empty()) {
        if (error) *error = why;
        return nullptr;
    }
    return made;
}

GameObject& UiTemplate::Instantiate(World& world, const std::string& name) const {
    GameObject& root = world.CreateGameObject(name);
    // Switched off before the first component or child is added, so the tree is not active while
    // half built; it is returned still inactive.
    root.SetActive(false);
    UiTemplateBuild(world, tree_, root);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.FitScreen(world.GetSystem<EventSystem>().screenSize());
    if (tree_.contains("canvas")) canvas.SetSortingOrder(UiTemplateValue(tree_["canvas"], "sortingOrder", 0));
    return root;
}

}  // namespace Engine
