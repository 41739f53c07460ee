/*
 * Keeps a lasting record of upgrade rows that are listed only while their panel is open. Look
 * gathers the listed items into one entry per row, then merges these into rows_, stamps the
 * panel's time and updates the reserve. The price queries afterwards work from that record, so
 * their answers are as old as the last Look that saw the row; only Reachable asks the current
 * screen. LookAtAreaSigns clears the staff panel's time when a sign vanishes, but leaves its
 * remembered rows in place.
 */
#include "app/autoplay/UpgradeMemory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "app/autoplay/ScreenText.h"
#include "app/autoplay/WorldTargets.h"
#include "engine/text/Parse.h"
#include "engine/ui/ScreenDump.h"

namespace App {
namespace {

constexpr std::string_view PackagingOffers = "PackagingPanelCanvas/PackagingPanel/";

// "Rows2/Capacity/CashHireButton/Price" under a panel: page 2, row "Capacity", part "CashHireButton/Price".
struct RowPath {
    int page = 0;
    std::string_view member;
    // Both views point into the listed id, so a RowPath must not outlive that string.
    std::string_view part;
};
std::optional<RowPath> ParseRowPath(std::string_view rest) {
    if (rest.starts_with("Viewport/")) rest.remove_prefix(9);
    if (!rest.starts_with("Rows")) return std::nullopt;
    rest.remove_prefix(4);
    const std::size_t slash = rest.find('/');
    std::int32_t page = 0;
    // "Rows3" with nothing after it is refused, as is a page that is not a number.
    if (slash == std::string_view::npos || !Engine::TextFormat::TryParseInt32(rest.substr(0, slash), page)) return std::nullopt;
    rest.remove_prefix(slash + 1);
    const std::size_t end = rest.find('/');
    // Without a further slash the path names the row itself: "Rows2/Capacity" gives page 2, member
    // "Capacity" and an empty part.
    RowPath path{page, rest.substr(0, end), end == std::string_view::npos ? std::string_view() : rest.substr(end + 1)};
    if (path.member.empty()) return std::nullopt;
    return path;
}

// "Qty : 1/4": the hired.
std::optional<int> HiredOf(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::size_t slash = text.find('/');
    if (colon == std::string_view::npos || slash == std::string_view::npos || slash < colon) return std::nullopt;
    // In "Qty : 1/4" the colon is at 4 and the slash at 7, so this takes the two characters " 1",
    // and trimming leaves "1".
    std::string_view number = text.substr(colon + 1, slash - colon - 1);
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    std::int32_t hired = 0;
    if (!Engine::TextFormat::TryParseInt32(number, hired)) return std::nullopt;
    return hired;
}

// The rows add one of a countable thing: the hires and the unlocks.
bool CountedMember(std::string_view member) {
    // The size test keeps substr in range and leaves out a row called just "Unlock".
    return member.starts_with("Hire") || (member.size() > 6 && member.substr(member.size() - 6) == "Unlock");
}

// What the listing shows of one row while its page is up.
struct RowSeen {
    int page = 0;
    std::string member;
    std::string buyButton;    // the cash hire button when listed, else the buy button
    std::string buyPrice;     // its price label
    std::string hirePrice;
    bool hireButton = false;
    std::optional<int> hired;
    std::string level;
};

}  // namespace

std::string UpgradeMemory::HudId(const UpgradePanel& panel) { return "HUD/SafeArea/OnScreenButtons/" + std::string(panel.hudButton); }

std::optional<double> UpgradeMemory::PriceAtMost(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text == "FREE") return 0.0;
    const std::optional<double> amount = ScreenText::Amount(text);
    if (!amount) return std::nullopt;
    // A suffix ("1.03 k") rounds to cents of its unit: the price may be up to half a cent of it more.
    // A whole number ("2 k") is exact.
    const std::size_t blank = text.find(' ');
    // Only decimals before the blank mean rounding, so "2 k" and a price without a suffix are
    // returned as read.
    if (blank == std::string_view::npos || text.substr(0, blank).find('.') == std::string_view::npos) return amount;
    double number = 0.0;
    // A number of 0 would make the division below fail.
    if (!Engine::TextFormat::TryParseDouble(text.substr(0, blank), number) || number <= 0.0) return amount;
    // amount / number recovers the unit: for "1.03 k" it is 1030 / 1.03 = 1000, and half a cent of
    // that is 5, so the result is 1035.
    return *amount + 0.005 * (*amount / number);
}

std::optional<int> UpgradeMemory::Look(Engine::World& world, double now, std::optional<std::size_t> panel) {
    const std::vector<Engine::ScreenDump::Item> items = Engine::ScreenDump::List(
        world, {UpgradePanels[0].id, UpgradePanels[1].id, UpgradePanels[2].id, UpgradePanels[3].id, UpgradePanels[4].id,
                UpgradePanels[5].id, PackagingOffers});
    // The parts of a row arrive as separate items; keyed by the row's id, they meet in one entry
    // before anything is compared with the memory.
    std::array<std::map<std::string, RowSeen>, UpgradePanels.size()> seen;
    double cheapestOffer = std::numeric_limits<double>::infinity();
    for (const Engine::ScreenDump::Item& item : items) {
        if (item.id.starts_with(PackagingOffers)) {
            // "Offer0/Cost": the offer's price.
            const std::string_view rest = std::string_view(item.id).substr(PackagingOffers.size());
            if (rest.starts_with("Offer") && rest.ends_with("/Cost"))
                if (const std::optional<double> cost = ScreenText::Amount(item.text); cost && *cost > 0)
                    cheapestOffer = std::min(cheapestOffer, *cost);
            continue;
        }
        for (std::size_t p = 0; p < UpgradePanels.size(); ++p) {
            const std::string_view id = UpgradePanels[p].id;
            // The slash must follow the panel's id directly, or a longer name with the same
            // beginning would match too.
            if (!item.id.starts_with(id) || item.id.size() <= id.size() || item.id[id.size()] != '/') continue;
            const std::optional<RowPath> path = ParseRowPath(std::string_view(item.id).substr(id.size() + 1));
            if (!path) break;
            // Cutting off the part and its slash leaves the row's id:
            // "Rows2/Capacity/BuyButton/Price" ends at "Capacity".
            const std::string rowId = item.id.substr(0, item.id.size() - (path->part.empty() ? 0 : path->part.size() + 1));
            RowSeen& row = seen[p][rowId];
            row.page = path->page;
            row.member = std::string(path->member);
            // The hire button wins in either order: it overwrites a buy button seen earlier, and
            // the flag stops one listed later.
            if (path->part == "BuyButton" && !row.hireButton) row.buyButton = item.id;
            else if (path->part == "BuyButton/Price") row.buyPrice = item.text;
            else if (path->part == "CashHireButton") row.hireButton = true, row.buyButton = item.id;
            else if (path->part == "CashHireButton/Price") row.hirePrice = item.text;
            else if (path->part == "Quantity") row.hired = HiredOf(item.text);
            else if (path->part == "Level") row.level = item.text;
            break;
        }
    }
    // With no priced offer on screen the last reserve stays, at first DefaultReserve.
    if (std::isfinite(cheapestOffer)) reserve_ = cheapestOffer;
    std::optional<int> shown;
    for (std::size_t p = 0; p < UpgradePanels.size(); ++p) {
        // A panel that lists no rows is taken as closed: its remembered rows and time stay as they
        // were.
        if (seen[p].empty()) continue;
        seenAt_[p] = now;
        for (auto& [id, row] : seen[p]) {
            if (panel && *panel == p) shown = row.page;
            Row remembered;
            remembered.panel = p;
            remembered.page = row.page;
            remembered.id = id;
            remembered.member = row.member;
            remembered.counted = CountedMember(row.member);
            remembered.hired = row.hired;
            // No cash button listed: at MAX (the hire rows show their MAX button instead).
            remembered.buyId = row.buyButton;
            // A row without a cash button keeps no price, which takes it off sale in
            // CountedOnSale.
            if (!row.buyButton.empty()) remembered.price = PriceAtMost(row.hireButton ? row.hirePrice : row.buyPrice);
            remembered.level = row.level;
            const auto at = std::find_if(rows_.begin(), rows_.end(), [&](const Row& known) { return known.id == id; });
            if (at == rows_.end()) {
                rows_.push_back(std::move(remembered));
                continue;
            }
            // The same upgrade on another tab (one record for all the packers' tabs) showed what this
            // row showed: it moved with it. The machines' tabs are each their own machine.
            const bool moved = at->price != remembered.price || at->level != remembered.level;
            // The siblings are matched against the old level and price, so this must run before
            // the row itself is overwritten. If two tabs held "Lv.4/20" at 100 and this one now
            // shows "Lv.5/20" at 150, the other becomes the same; one with a different level or
            // price is left alone.
            if (moved && !at->level.empty() && UpgradePanels[p].pages == UpgradePanel::Pages::Tabs)
                for (Row& other : rows_)
                    if (&other != &*at && other.panel == p && other.member == at->member && other.level == at->level &&
                        other.price == at->price && !other.buyId.empty()) {
                        other.price = remembered.price;
                        other.level = remembered.level;
                    }
            *at = std::move(remembered);
        }
    }
    return shown;
}

void UpgradeMemory::LookAtAreaSigns(Engine::World& world) {
    constexpr std::array<std::string_view, 2> Signs = {"PackingArea/DriveThruPackingAreaUnlock", "PackingArea/DronePackingAreaUnlock"};
    // This must stay the staff panel's index in UpgradePanels.
    constexpr std::size_t Staff = 1;
    const std::vector<WorldTargets::Target> targets = WorldTargets::List(world);
    for (std::size_t area = 0; area < Signs.size(); ++area) {
        const bool shown = WorldTargets::Find(targets, Signs[area]) != nullptr;
        // Only the change from seen to gone counts, so a sign never seen resets nothing, and one
        // that vanished resets the time once.
        if (signSeen_[area] && !shown) seenAt_[Staff].reset();
        signSeen_[area] = shown;
    }
}

const UpgradeMemory::Row* UpgradeMemory::Find(std::string_view id) const {
    for (const Row& row : rows_)
        if (row.id == id) return &row;
    return nullptr;
}

std::optional<double> UpgradeMemory::CountedOnSale(const Row& row) const {
    if (!row.counted || !row.price || !UpgradePanels[row.panel].buys) return std::nullopt;
    // The first remembered row of that name decides. A row never seen, or one without a readable
    // count, leaves the area closed.
    const auto areaOpen = [this](std::string_view hireMember) {
        for (const Row& other : rows_)
            if (other.member == hireMember) return other.hired.value_or(0) > 0;
        return false;
    };
    // The first packer comes with the area, so a count of 0 or none means the hire cannot be
    // bought yet.
    if (row.member == "HireDriveThruWorkers" || row.member == "HireDroneWorkers") {
        if (row.hired.value_or(0) == 0) return std::nullopt;
    } else if (row.member == "HireDrones" && !areaOpen("HireDroneWorkers")) {
        return std::nullopt;
    }
    return row.price;
}

bool UpgradeMemory::Reachable(Engine::World& world, const Row& row) {
    return Engine::ScreenDump::Find(world, HudId(UpgradePanels[row.panel])) != nullptr;
}

double UpgradeMemory::NextCountedPrice(Engine::World& world) const {
    double next = std::numeric_limits<double>::infinity();
    // The remembered price is tested first, so the screen is searched only for rows that are on
    // sale.
    for (const Row& row : rows_)
        if (const std::optional<double> price = CountedOnSale(row); price && Reachable(world, row)) next = std::min(next, *price);
    // Infinity means no row qualified and becomes 0.
    return std::isfinite(next) ? next : 0.0;
}

}  // namespace App
