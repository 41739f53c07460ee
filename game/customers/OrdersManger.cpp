/*
 * Builds dine-in, drive-thru and drone orders from random draws and counts the items of a food
 * that open orders still need. PLaceCustomerOrder takes the order's kind from a shuffled deck,
 * while PlaceOrder sizes the order by its channel flags. Both get their foods from
 * GetRandomFoodType, which leans toward foods with a lighter machine load, and both refresh the
 * machines' order display at the end. Random numbers come from the world's generator or from
 * generators seeded by it, so adding, dropping or reordering a draw changes what a seeded run
 * produces.
 */
#include "game/customers/OrdersManger.h"

#include "engine/core/BlockRecycler.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/random/SystemRandom.h"
#include "game/core/SaveDatasManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace Game {
namespace {

// Recounted on each call rather than cached, because the orders are shared and their line counts
// fall while they sit in the list.
std::int32_t PendingCount(const OrdersManger::OrderList& list, std::int32_t foodTypeIndex) {
    std::int32_t total = 0;
    for (const std::shared_ptr<Order>& order : list) {
        if (!order) continue;
        for (const FoodOrder& line : order->foodOrders) {
            if (static_cast<std::int32_t>(line.foodType) == foodTypeIndex) total += line.foodCount;
        }
    }
    return total;
}

// The result shares ownership, so the order stays alive for the caller even if it leaves the list
// meanwhile.
std::shared_ptr<Order> FindByID(const OrdersManger::OrderList& list, const std::string& id) {
    for (const std::shared_ptr<Order>& order : list) {
        if (order && order->orderID == id) return order;
    }
    return nullptr;
}

void SetMark(const Engine::Ref<Engine::GameObject>& mark, bool active) {
    if (mark) mark->SetActive(active);
}

}  // namespace

void OrdersManger::Awake() {
    // The first manager to wake keeps the static pointer. A later one leaves it alone, and
    // OnDestroy clears it only for the manager that holds it.
    if (ordersManger == nullptr) ordersManger = this;
    ClearAndGenerateOrdersProbability(DeckSize);
}

void OrdersManger::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
}

void OrdersManger::OnDestroy() {
    if (ordersManger == this) ordersManger = nullptr;
}

void OrdersManger::LateUpdate() {
    // The timer starts at 0, so the first frame with a positive delta refreshes at once. After
    // that it restarts from the full 1.5 seconds and drops any overshoot.
    elapsedTime -= world().time().deltaTime();
    if (elapsedTime < 0.0f) {
        elapsedTime = DemandRefreshSeconds;
        UpdateAllMachinesOrderUI();
    }
}

Engine::Random& OrdersManger::OrderRandom() {
    // Never reseeded from the clock: that would replace the run's seed for
    // every later draw of the world, so a seeded run could not repeat.
    return world().random();
}

// Each call advances the world's generator, so a new deck costs two of its draws: one for the
// counts and one for the shuffle.
int OrdersManger::DeckSeed() {
    return world().random().Range(INT_MIN, INT_MAX);
}

namespace {
// The getters below return references, so the empty case needs a list that outlives the call.
const std::vector<FoodType> NoFoodTypesForOrders;
}

const std::vector<FoodType>& OrdersManger::AvailableFoodTypes() const {
    return foodProductionManager ? foodProductionManager->AvailableFoodTypes() : NoFoodTypesForOrders;
}

const std::vector<FoodType>& OrdersManger::AvailableDrinkTypes() const {
    return foodProductionManager ? foodProductionManager->AvailableDrinkTypes() : NoFoodTypesForOrders;
}

void OrdersManger::UpdateAllMachinesOrderUI() {
    if (foodProductionManager) foodProductionManager->UpdateAllMachinesOrderUI();
}

// A fifth of the deck is drinks only, and between a third and a half of the rest is food with a
// drink. For 10 orders that is 2 drinks, then 2 to 4 of the remaining 8 with both, which leaves 4
// to 6 with food only. Integer division rounds down, and the food-only share takes what is left,
// so the deck has exactly `totalOrders` entries.
void OrdersManger::ClearAndGenerateOrdersProbability(std::int32_t totalOrders) {
    generatedOrders.clear();
    if (totalOrders <= 0) return;
    const std::int32_t drinks = totalOrders / 5;
    const std::int32_t rest = totalOrders - drinks;
    Engine::SystemRandom countRandom(DeckSeed());
    const std::int32_t foodAndDrink = countRandom.Next(rest / 3, rest / 2 + 1);
    generatedOrders.insert(generatedOrders.end(), static_cast<std::size_t>(drinks), OrderType::OnlyDrink);
    generatedOrders.insert(generatedOrders.end(), static_cast<std::size_t>(foodAndDrink), OrderType::FoodAndDrink);
    generatedOrders.insert(generatedOrders.end(), static_cast<std::size_t>(rest - foodAndDrink), OrderType::OnlyFood);
    ShuffleList(generatedOrders);
}

void OrdersManger::ShuffleList(std::vector<OrderType>& list) {
    // A second generator, seeded apart from the count draw's.
    Engine::SystemRandom shuffleRandom(DeckSeed());
    // Fisher-Yates from the back: each step settles the last open place. k may equal n - 1, so an
    // entry can stay where it is; leaving that out would make some orderings impossible.
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
        const int k = shuffleRandom.Next(0, n);
        std::swap(list[static_cast<std::size_t>(n - 1)], list[static_cast<std::size_t>(k)]);
    }
}

// One item is allowed per ten customers served, rounded up and kept within 1 to 9: 0 served gives
// 1, 11 gives 2, 25 gives 3, and from 81 on it stays at 9. Without save data the count is taken as
// 0.
std::int32_t OrdersManger::GetMaxOrderWithCustomerServedCount() const {
    const std::int32_t served = saveDatasManager ? saveDatasManager->allSaveDatas.diningcustomersServed : 0;
    const float tens = std::ceil(static_cast<float>(served) / 10.0f);
    if (!(tens >= 1.0f)) return 1;
    if (tens >= static_cast<float>(MaxRegularItems)) return MaxRegularItems;
    return static_cast<std::int32_t>(tens);
}

// Fewer than two foods count as one, so the smallest limit is 3 at index 0. Three foods at index 2
// give 2 * 3 + 1 + 2 = 9.
std::int32_t OrdersManger::GetDroneOrderMaxCount(std::int32_t avaiableFoodCount, std::int32_t index) const {
    const std::int32_t machines = avaiableFoodCount < 2 ? 1 : avaiableFoodCount;
    return 2 * machines + 1 + index;
}

// Draws between two and three times a base value, both ends included. Three foods give a base of
// 10 and a limit from 20 to 30.
std::int32_t OrdersManger::GetDroneOrderMaxCountForVip(std::int32_t avaiableFoodCount) {
    const std::int32_t machines = avaiableFoodCount < 2 ? 1 : avaiableFoodCount;
    const std::int32_t v = 2 * machines + 4;
    return world().random().Range(2 * v, 3 * v + 1);
}

bool OrdersManger::HasOpenOrderWithID(const std::string& id) const {
    return FindByID(diningOrders, id) || FindByID(driveThruOrders, id) || FindByID(droneOrders, id);
}

std::shared_ptr<Order> OrdersManger::NewOrder() {
    for (const std::shared_ptr<Order>& kept : keptOrders_) {
        // A use count of 1 means only keptOrders_ still holds the order. Whoever needs an order
        // must therefore hold the shared pointer: behind a raw pointer, it could be emptied and
        // handed out again as a new order.
        if (kept.use_count() != 1) continue;
        // Clearing the text and the lines leaves their capacity in place for reuse. Any other
        // state an order carries must be reset here too, or it would leak into the next one.
        kept->orderID.clear();
        kept->foodOrders.clear();
        return kept;
    }
    // An order and its count share one block of recycled memory.
    auto order = std::allocate_shared<Order>(Engine::Detail::RecyclingAllocator<Order>{});
    // Once 64 orders are kept, further ones are still made but are freed when their last holder
    // lets go.
    if (keptOrders_.size() < KeptOrders) {
        keptOrders_.reserve(KeptOrders);
        keptOrders_.push_back(order);
    }
    return order;
}

void OrdersManger::uniqueID(std::string& id) {
    // Seeded once from the engine generator and never reseeded, so identities
    // made within one millisecond of a reseed still differ.
    if (!idRandom_) idRandom_.emplace(world().random().Range(INT_MIN, INT_MAX));
    const auto seconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(world().clock().UtcNow().ToUnixTimeSeconds()));
    // "seconds:r1:r2", composed in place and written over the kept text.
    char text[40];
    // The longest text is 11 + 1 + 6 + 1 + 6 = 25 characters, which fits the 40. No terminator is
    // written, so assign needs the end pointer.
    do {
        const int r1 = idRandom_->Range(0, 1000000);
        const int r2 = idRandom_->Range(0, 1000000);
        char* end = std::to_chars(text, text + sizeof text, seconds).ptr;
        *end++ = ':';
        end = std::to_chars(end, text + sizeof text, r1).ptr;
        *end++ = ':';
        end = std::to_chars(end, text + sizeof text, r2).ptr;
        id.assign(text, end);
    } while (HasOpenOrderWithID(id));
}

FoodType OrdersManger::GetRandomFoodType(const std::vector<FoodType>& availableFoodTypes) {
    if (availableFoodTypes.empty()) throw std::invalid_argument("GetRandomFoodType needs at least one candidate");
    const int count = static_cast<int>(availableFoodTypes.size());
    // Drawn before the loads are known, so every call spends this draw even when the choice by
    // load replaces it.
    const FoodType fallback = availableFoodTypes[static_cast<std::size_t>(OrderRandom().Range(0, count))];
    if (count < 2) return fallback;

    // One question per food type: a forced Burger may be listed twice.
    std::vector<FoodType>& asked = asked_;
    asked.clear();
    for (FoodType type : availableFoodTypes) {
        if (std::find(asked.begin(), asked.end(), type) == asked.end()) asked.push_back(type);
    }
    if (!foodProductionManager) return fallback;
    const MachineLoadTable loads = foodProductionManager->GetCurrentOrdersCountOnMachines(asked);
    // With no load reported for any food there is nothing to compare, so the even draw stands.
    if (std::all_of(loads.begin(), loads.end(), [](std::int32_t load) { return load == NoMachineLoad; })) return fallback;

    // A food without a reported load counts as 0 and so sorts among the least busy.
    auto loadOf = [&](FoodType type) {
        const auto index = static_cast<std::size_t>(type);
        return index < loads.size() && loads[index] != NoMachineLoad ? loads[index] : 0;
    };
    std::vector<FoodType>& sorted = sorted_;
    // Sorted in a copy, because the callers go on using the list they passed in.
    sorted.assign(availableFoodTypes.begin(), availableFoodTypes.end());
    // A stable insertion sort: the list is a few food types, and
    // std::stable_sort would take a scratch buffer from the heap.
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const FoodType moving = sorted[i];
        std::size_t j = i;
        // The strict comparison keeps foods of equal load in the order they were offered.
        for (; j > 0 && loadOf(moving) < loadOf(sorted[j - 1]); --j) sorted[j] = sorted[j - 1];
        sorted[j] = moving;
    }
    // Drops the busiest entry, then picks from the rest. Loads of 4, 0 and 2 sort to 0, 2, 4 and
    // lose the 4; about half the time either of the others is drawn evenly, otherwise the food
    // with load 0 is taken. Only one entry goes, so a Burger listed twice can still be chosen.
    sorted.pop_back();
    if (sorted.empty()) return fallback;

    if (OrderRandom().Value() > 0.5f) {
        return sorted[static_cast<std::size_t>(OrderRandom().Range(0, static_cast<int>(sorted.size())))];
    }
    return sorted.front();
}

std::shared_ptr<Order> OrdersManger::PLaceCustomerOrder(OrderType& orderType, bool forceOrder) {
    auto order = NewOrder();
    uniqueID(order->orderID);
    order->foodOrders.reserve(static_cast<std::size_t>(MaxLinesPerOrder) + 1);  // lines and a drink: one allocation

    OrderType kind = OrderType::OnlyFood;
    // Until a drink machine has started, the deck is left untouched and every order is food only.
    if (isDrinkAvailable && !generatedOrders.empty()) {
        kind = generatedOrders.front();
        generatedOrders.erase(generatedOrders.begin());
        typeLine_.assign("Customer Order Type is : ").append(OrderTypeName(kind));
        Engine::Log::Info(typeLine_, name());
        // Refilled as soon as the last card is taken, so the next order finds a full deck.
        if (generatedOrders.empty()) ClearAndGenerateOrdersProbability(DeckSize);
    }

    const std::vector<FoodType>& drinks = AvailableDrinkTypes();
    std::vector<FoodType>& candidates = candidates_;
    const std::vector<FoodType>& offered = kind == OrderType::OnlyDrink ? drinks : AvailableFoodTypes();
    candidates.assign(offered.begin(), offered.end());
    // One extra Burger entry, which leaves something to pick even when no food is on offer. It
    // raises the chance of a Burger, but the order may still hold other foods.
    if (forceOrder) candidates.push_back(FoodType::Burger);

    Engine::Random& random = OrderRandom();
    const int lines = random.Range(1, static_cast<int>(candidates.size()) + 1);
    const std::int32_t limit = GetMaxOrderWithCustomerServedCount();

    if (kind == OrderType::OnlyDrink) {
        if (!drinks.empty()) {
            const FoodType drink = drinks[static_cast<std::size_t>(random.Range(0, static_cast<int>(drinks.size())))];
            // A drinks-only order is a single line of 1 to 3 and is not held to `limit`.
            order->foodOrders.push_back({drink, random.Range(1, 4)});
        }
    } else {
        std::int32_t total = 0;
        if (kind == OrderType::FoodAndDrink && !drinks.empty()) {
            const FoodType drink = drinks[static_cast<std::size_t>(random.Range(0, static_cast<int>(drinks.size())))];
            order->foodOrders.push_back({drink, 1});
            // The drink uses up one item of the limit but none of the food lines. With a limit of
            // 1 it is the whole order.
            total = 1;
        }
        for (int i = 0; i < std::min(lines, MaxLinesPerOrder) && total < limit && !candidates.empty(); ++i) {
            const FoodType food = GetRandomFoodType(candidates);
            // Taking the food out gives each entry at most one line. The search cannot miss, since
            // the food was picked from this same list.
            candidates.erase(std::find(candidates.begin(), candidates.end(), food));
            std::int32_t count = world().random().Range(1, 4);
            // The last line is cut to fit: with a limit of 4, a first line of 3 and a draw of 2,
            // the second line gets 1 and the loop ends.
            if (total + count > limit) count = limit - total;
            order->foodOrders.push_back({food, count});
            total += count;
        }
    }

    // Listed before the refresh, so the count queries already include this order when the machines
    // update.
    diningOrders.push_back(order);
    UpdateAllMachinesOrderUI();
    orderType = kind;
    return order;
}

std::shared_ptr<Order> OrdersManger::PlaceOrder(bool addOrderToList, bool droneVIP, bool droneOrders,
                                                std::int32_t droneOrderIndex) {
    auto order = NewOrder();
    uniqueID(order->orderID);
    order->foodOrders.reserve(static_cast<std::size_t>(MaxLinesPerOrder) + 1);  // lines and a drink: one allocation
    std::vector<FoodType>& candidates = candidates_;
    const std::vector<FoodType>& offered = AvailableFoodTypes();
    candidates.assign(offered.begin(), offered.end());
    const int available = static_cast<int>(candidates.size());

    Engine::Random& random = world().random();
    int lineCount = std::clamp(random.Range(1, available + 1), 1, MaxLinesPerOrder);
    std::int32_t limit = GetMaxOrderWithCustomerServedCount();
    if (droneOrders) {
        // Drone orders may have a line for every food on offer, beyond the usual three.
        lineCount = available;
        limit = GetDroneOrderMaxCount(available, droneOrderIndex);
    }
    // Tested last, so the VIP values win when both flags are set.
    if (droneVIP) {
        lineCount = available;
        limit = GetDroneOrderMaxCountForVip(available);
    }

    std::int32_t total = 0;
    for (int i = 0; i < lineCount && !candidates.empty(); ++i) {
        const FoodType food = GetRandomFoodType(candidates);
        candidates.erase(std::find(candidates.begin(), candidates.end(), food));
        const std::int32_t r = world().random().Range(1, limit);
        Engine::Log::Info("RandomFoodCount " + std::to_string(r), name());
        const std::int32_t sum = total + r;
        std::int32_t count = r;
        // An overshooting draw is cut to what is left: with a limit of 7, draws of 5 and 4 make
        // lines of 5 and 2, and the check on `sum` below ends the loop.
        if (sum > limit) {
            count = limit - total;
            total = limit;
        } else if (r == i + 1 && sum < limit) {
            // This line takes all that is still missing; later lines still add theirs.
            count = limit - total;
            total = sum;
        } else {
            total = sum;
        }
        order->foodOrders.push_back({food, count});
        if (sum >= limit) break;
    }

    // Without the flag the order is in no list yet, so the count queries leave it out until the
    // caller adds it.
    if (addOrderToList) diningOrders.push_back(order);
    UpdateAllMachinesOrderUI();
    return order;
}

std::int32_t OrdersManger::GetDiningOrdersCount(std::int32_t foodTypeIndex) const {
    return PendingCount(diningOrders, foodTypeIndex);
}

std::int32_t OrdersManger::GetDriveThruOrdersCount(std::int32_t foodTypeIndex) const {
    return PendingCount(driveThruOrders, foodTypeIndex);
}

std::int32_t OrdersManger::GetDroneOrdersCount(std::int32_t foodTypeIndex) const {
    return PendingCount(droneOrders, foodTypeIndex);
}

void OrdersManger::SetDrinkAvailable(bool available) {
    // Set by the first drink machine that starts; never cleared.
    if (available) isDrinkAvailable = true;
}

std::shared_ptr<Order> OrdersManger::GetAnOrderWithID(const std::string& id) const {
    if (auto found = FindByID(diningOrders, id)) return found;
    if (auto found = FindByID(driveThruOrders, id)) return found;
    return FindByID(droneOrders, id);
}

bool OrdersManger::RemoveOrder(OrderList& list, const Order* order) {
    // Without this check a null argument would match an empty entry in the list and erase it.
    if (order == nullptr) return false;
    const auto found = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<Order>& held) { return held.get() == order; });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

void OrdersManger::ShowOrderHUDExclamationMark() {
    // Both panels are asked up front and the answers stored, so a completed order in one channel
    // never skips the call to its panel.
    const bool droneWaiting = droneDeliveryOrderUIManager && droneDeliveryOrderUIManager->ManageOrderPopUp();
    const bool driveThruWaiting = driveThruOrderUIManger && driveThruOrderUIManger->ManageOrderPopUp();
    // All marks are lowered before either channel is tested. orderExcMark serves both, so lowering
    // it between the tests would wipe out what the first one raised.
    SetMark(orderExcMark, false);
    SetMark(droneExcMark, false);
    SetMark(driveThruExcMark, false);
    // Looked up here as well, since this can be called before Start has filled the reference.
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    const bool droneCompleted = saveDatasManager && !saveDatasManager->allSaveDatas.droneDeliveryOrder.completedCharacterOrders.empty();
    const bool driveThruCompleted = saveDatasManager && !saveDatasManager->allSaveDatas.driveThruOrder.completedOrders.empty();
    if (droneWaiting || droneCompleted) {
        SetMark(orderExcMark, true);
        SetMark(droneExcMark, true);
    }
    if (driveThruWaiting || driveThruCompleted) {
        SetMark(orderExcMark, true);
        SetMark(driveThruExcMark, true);
    }
}

}  // namespace Game
