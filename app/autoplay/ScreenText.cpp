/*
 * Turns the screen dump's listing into lookups, presses and numbers for the autoplay's actions.
 * Pressable and Cash read through Get, and Press goes through Pressable, while Amount and
 * Countdown work on text alone. Tap bypasses the listing and feeds a point to the input system.
 * Nothing is kept between calls, so each one reads the screen anew.
 */
#include "app/autoplay/ScreenText.h"

#include <cctype>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/text/Parse.h"
#include "engine/ui/EventSystem.h"

namespace App {

std::optional<ScreenText::Item> ScreenText::Get(Engine::World& world, std::string_view id) {
    // Only the id's own canvas is listed, and only when the id is on screen at all.
    if (Engine::ScreenDump::Find(world, id) == nullptr) return std::nullopt;
    // The listing can hold other ids as well, so the exact id is still compared.
    for (Item& item : Engine::ScreenDump::List(world, {id}))
        if (item.id == id) return std::move(item);
    return std::nullopt;
}

std::vector<ScreenText::Item> ScreenText::Under(Engine::World& world, std::string_view prefix) {
    std::vector<Item> items;
    for (Item& item : Engine::ScreenDump::List(world, {prefix}))
        if (std::string_view(item.id).starts_with(prefix)) items.push_back(std::move(item));
    return items;
}

bool ScreenText::Shown(Engine::World& world, std::string_view id) { return Engine::ScreenDump::Find(world, id) != nullptr; }

bool ScreenText::Pressable(Engine::World& world, std::string_view id) {
    const std::optional<Item> item = Get(world, id);
    return item && item->kind == Engine::ScreenDump::Kind::Button && item->interactable;
}

bool ScreenText::Press(Engine::World& world, std::string_view id) {
    return Pressable(world, id) && Engine::ScreenDump::Press(world, id);
}

std::optional<double> ScreenText::Amount(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    // The number, then a blank and the thousands' suffix: "", k, M, B, T, then aa, ab ... bz.
    const std::size_t blank = text.find(' ');
    // Without a blank, `blank` is npos: substr then takes the whole text and the suffix stays
    // empty.
    const std::string_view number = text.substr(0, blank);
    const std::string_view suffix = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    double value = 0.0;
    if (number.empty() || !Engine::TextFormat::TryParseDouble(number, value) || !std::isfinite(value)) return std::nullopt;
    int thousands = 0;
    if (suffix.empty()) thousands = 0;
    else if (suffix == "k") thousands = 1;
    else if (suffix == "M") thousands = 2;
    else if (suffix == "B") thousands = 3;
    else if (suffix == "T") thousands = 4;
    else if (suffix.size() == 2 && (suffix[0] == 'a' || suffix[0] == 'b') && suffix[1] >= 'a' && suffix[1] <= 'z')
        thousands = 5 + (suffix[0] - 'a') * 26 + (suffix[1] - 'a');
    else
        return std::nullopt;
    // For "1.03 k" this gives 1.03 * 1000 = 1030; for "4 ab" thousands is 5 + 0 + 1 = 6, so 4e18;
    // "bz" reaches 56.
    return value * std::pow(1000.0, thousands);
}

std::optional<double> ScreenText::Countdown(std::string_view text) {
    double seconds = 0.0;
    bool any = false;
    while (true) {
        const std::size_t colon = text.find(':');
        std::int32_t part = 0;
        if (!Engine::TextFormat::TryParseInt32(text.substr(0, colon), part) || part < 0) return std::nullopt;
        // Each further part moves the earlier ones up by sixty: "01:02:03" runs 1, 62, 3723. A
        // lone part counts as seconds, and parts above 59 are accepted.
        seconds = seconds * 60.0 + part;
        any = true;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    return any ? std::optional<double>(seconds) : std::nullopt;
}

double ScreenText::Cash(Engine::World& world) {
    const std::optional<Item> label = Get(world, "HUD/Cash");
    const std::optional<double> cash = label ? Amount(label->text) : std::nullopt;
    // A label that is missing and one whose text is no amount both read as 0, the same as an empty
    // wallet.
    return cash.value_or(0.0);
}

bool ScreenText::Tap(Engine::World& world, Engine::Vector2 point) {
    if (Covered(world, point)) return false;
    // The true below says only that the tap was injected, not that anything took it.
    world.GetSystem<Engine::Input>().InjectTap(point);
    return true;
}

bool ScreenText::Covered(Engine::World& world, Engine::Vector2 point) {
    return world.GetSystem<Engine::EventSystem>().IsPointerOverUI(point);
}

}  // namespace App
