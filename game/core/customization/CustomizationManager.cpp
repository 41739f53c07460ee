/*
 * Runs the tile shop for floors and walls: it loads the saved choices, paints them on the area
 * materials, draws the panel's tiles and sells locked ones. Selecting an area and then a page sets
 * what a tap refers to. Tapping an owned tile equips it, while tapping a locked one records an
 * offer and shows the buy button. A purchase settles that offer by cash, gems or a rewarded video,
 * and then goes through ApplyCustomization to Equip, which updates the record and saves it. Hiding
 * the buy button also drops the offer.
 */
#include "game/core/customization/CustomizationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Convert.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/AudioManager.h"
#include "game/core/EconomyManager.h"
#include "game/core/HapticManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/UISFXClips.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/customization/CustomizationStoreReader.h"
#include "game/core/kit/CanvasImagePopperOnClick.h"

#include <cmath>
#include <string>

namespace Game {
namespace {

// Page 0 means floors; the code treats every other page number as walls.
constexpr std::int32_t FloorPage = 0;

// Looks up an entry without trusting the index: -1, or 3 in a list of three, gives null. The
// pointer leads into the list itself and is valid only until the list is resized or replaced.
template <class T>
const T* CustomizeEntry(const std::vector<T>& list, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

// The writable form, used where the caller changes the saved record or a tile reference through
// the pointer.
template <class T>
T* CustomizeEntry(std::vector<T>& list, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

// A price of exactly zero shows the free text; others show as whole numbers, so 250.0 becomes
// "250".
std::string CustomizePrice(double price) {
    return price == 0.0 ? std::string(CustomizationManager::FreeText)
                        : std::to_string(Engine::TextFormat::SaturatingToInt64(price));
}

// Pressing the buy button asks for the medium pulse and tapping a tile for the light one; without
// a haptics manager nothing happens.
void PlayCustomizeHaptic(bool medium) {
    HapticManager* haptics = HapticManager::Instance();
    if (haptics == nullptr) return;
    if (medium)
        haptics->PlayMediumViberation();
    else
        haptics->PlayLightViberation();
}

// A list shorter than the eight tiles counts as incomplete, and entries past the eighth are
// ignored. Seven ones and a zero give false.
bool AllCustomizeTilesOpen(const std::vector<std::int32_t>& tiles) {
    if (tiles.size() < CustomizationData::TileCount) return false;
    for (std::size_t i = 0; i < CustomizationData::TileCount; ++i)
        if (tiles[i] == 0) return false;
    return true;
}

}  // namespace

void CustomizationManager::Awake() {
    // The newest manager takes the slot, unlike the camera components, where the first one keeps
    // it.
    instance = this;
    // Loaded before any Start, so the missions' first look sees the choices.
    LoadData();
}

void CustomizationManager::OnDestroy() {
    // An older manager destroyed after its successor woke must not clear the successor's slot.
    if (instance == this) instance = nullptr;
}

void CustomizationManager::OnEnable() {
    EconomyManager* wallet = EconomyManager::Instance();
    // With no wallet yet there is nothing to subscribe to; Start tries once more.
    if (wallet == nullptr) return;
    // Either balance can change whether the offered tile is affordable, so both lead to the same
    // button refresh.
    cashChanged_ = wallet->OnCashCountChanged.Subscribe([this] { SwitchButtonState(); });
    gemsChanged_ = wallet->OnGemsChanged.Subscribe([this] { SwitchButtonState(); });
}

void CustomizationManager::OnDisable() {
    // The callbacks capture this manager, so they are dropped while it is disabled; OnEnable makes
    // new ones.
    cashChanged_.Reset();
    gemsChanged_.Reset();
}

void CustomizationManager::Start() {
    // A wallet that woke after this manager is subscribed now.
    if (!cashChanged_.Connected()) OnEnable();
    // The panel may still be hidden: its tiles are bound from here.
    for (auto* page : {&floorPurchaseUi, &wallPurchaseUi})
        for (const Engine::Ref<WallAndFloorPurchaseUi>& tile : *page)
            if (tile) tile->BindButton();
    if (Engine::Button* buy = button.Get()) {
        // Clearing first leaves a single purchase handler, so one press cannot buy twice.
        buy->onClick.RemoveAllListeners();
        buyPressed_ = buy->onClick.AddListener([this] { CheckPurchaseTypeAndMakePurchase(); });
    }
}

// --- store --------------------------------------------------------------------

void CustomizationManager::LoadData() {
    Engine::Prefs& store = world().prefs();
    // Starts from valid defaults, three areas with only tile 0 unlocked and applied, so the early
    // exits below still leave a usable record.
    customizationData = CustomizationData{};
    if (auto row = store.UnreadableEntries().find(CustomizeDataKey); row != store.UnreadableEntries().end()) {
        Engine::Log::Error(std::string("Customisation store is stored as the wrong type; kept as ") +
                               CorruptCustomizeDataKey + ", every area starts anew",
                           name());
        // The damaged entry is copied aside before anything can overwrite it; this path does not
        // save the defaults over it.
        KeepDamagedCopy(row->second);
        ApplyStoredLooks();
        return;
    }
    const std::string text = store.GetString(CustomizeDataKey);
    // No text means nothing has been saved yet, so the defaults are written out as the first
    // record.
    if (text.empty()) {
        SaveData();
        return;
    }
    CustomizationStoreReader::Result read = CustomizationStoreReader::Read(text);
    if (!read.problems.empty()) {
        // The player's text stays aside; the store itself is rewritten only
        // at the next equip.
        Engine::Log::Error("Customisation store is damaged (" + read.problems + "); kept as " +
                               CorruptCustomizeDataKey + ", damaged areas start anew",
                           name());
        KeepDamagedCopy(text);
    }
    // Used even when problems were found, so areas the reader could still make out keep their
    // choices.
    customizationData = std::move(read.data);
    ApplyStoredLooks();
}

void CustomizationManager::KeepDamagedCopy(const std::string& text) {
    // There is a single key for damaged text, so a later copy replaces an earlier one.
    world().prefs().SetString(CorruptCustomizeDataKey, text);
    world().prefs().Save();
}

void CustomizationManager::SaveData() {
    // The whole record is written each time, all areas together, not just the one that changed.
    world().prefs().SetString(CustomizeDataKey, Engine::Json::ToJson(customizationData));
    world().prefs().Save();
}

void CustomizationManager::ApplyStoredLooks() {
    // Stops at the shorter of the two lists, so an area needs both a scene entry and a saved
    // record to be painted.
    for (std::size_t i = 0; i < customizableAreas.size() && i < customizationData.customizationAreasDatas.size(); ++i) {
        const CustomizationAreasData& record = customizationData.customizationAreasDatas[i];
        const CustomizableArea& area = customizableAreas[i];
        const auto areaIndex = static_cast<std::int32_t>(i);
        // An applied index beyond the texture list is logged and that material keeps its look; the
        // other areas are still painted.
        if (const std::string* floor = CustomizeEntry(area.floorTextures, record.appliedFloor))
            floorManager.SetFloor(area.floorMat.get(), *floor);
        else
            Engine::Log::Error("Area " + std::to_string(areaIndex) + " has no floor texture " +
                                   std::to_string(record.appliedFloor),
                               name());
        if (const std::string* wall = CustomizeEntry(area.wallTextures, record.appliedWall)) {
            wallManager.SetWall(area.wallMat.get(), *wall);
            // An area's walls use two materials, and both need the same texture to match.
            wallManager.SetWall(area.scalableWall.get(), *wall);
        } else {
            Engine::Log::Error("Area " + std::to_string(areaIndex) + " has no wall texture " +
                                   std::to_string(record.appliedWall),
                               name());
        }
    }
}

// --- lookups ------------------------------------------------------------------

CustomizationAreasData* CustomizationManager::AreaRecord(std::int32_t area) {
    // Null for an area without a saved record. The pointer leads into customizationData, so it
    // must not be kept across a reload.
    return CustomizeEntry(customizationData.customizationAreasDatas, area);
}

// Scene areas and saved records are separate lists that may differ in length, so callers check
// each result by itself.
const CustomizableArea* CustomizationManager::AreaScene(std::int32_t area) const {
    return CustomizeEntry(customizableAreas, area);
}

// Equipping looks up the previous tile by its position in this list, so each tile has to sit at
// the position that equals its own index.
std::vector<Engine::Ref<WallAndFloorPurchaseUi>>& CustomizationManager::PageTiles(std::int32_t page) {
    return page == FloorPage ? floorPurchaseUi : wallPurchaseUi;
}

std::optional<std::int32_t> CustomizationManager::TileCost(std::int32_t area, std::int32_t page,
                                                           std::int32_t index) const {
    const CustomizableArea* scene = AreaScene(area);
    const std::int32_t* cost =
        scene == nullptr ? nullptr : CustomizeEntry(page == FloorPage ? scene->floorUnlockCosts : scene->wallUnlockCosts, index);
    // A missing price is returned as empty and not as 0, because 0 is a real price that shows as
    // free.
    if (cost == nullptr) {
        Engine::Log::Error("Area " + std::to_string(area) + " has no price for tile " + std::to_string(index), name());
        return std::nullopt;
    }
    return *cost;
}

bool CustomizationManager::IsAllFloorUnlocked(std::int32_t area) const {
    const CustomizationAreasData* record = CustomizeEntry(customizationData.customizationAreasDatas, area);
    // An unknown area counts as not fully unlocked.
    return record != nullptr && AllCustomizeTilesOpen(record->unlockedFloors);
}

bool CustomizationManager::IsAllWallUnlocked(std::int32_t area) const {
    const CustomizationAreasData* record = CustomizeEntry(customizationData.customizationAreasDatas, area);
    return record != nullptr && AllCustomizeTilesOpen(record->unlockedWalls);
}

// --- panel --------------------------------------------------------------------

void CustomizationManager::SelectArea(std::int32_t area) {
    // Checked before the selection changes, so a bad number leaves the previous area and its offer
    // in place.
    if (AreaRecord(area) == nullptr) {
        Engine::Log::Error("No customisation area " + std::to_string(area), name());
        return;
    }
    currentSelectedArea = area;
    // An offer belongs to the area it was made in, so it ends here. The tiles are redrawn only by
    // ModifyUiAccordingToAreaOrTab.
    SetBuyButtonShown(false);
}

void CustomizationManager::SetBuyButtonShown(bool shown) {
    if (Engine::Button* buy = button.Get()) buy->gameObject().SetActive(shown);
    // Hiding withdraws the offer, but showing does not create one; the caller sets it separately.
    if (!shown) offer_.reset();
}

void CustomizationManager::ModifyUiAccordingToAreaOrTab(std::int32_t page) {
    selectedTab = page;
    // The old offer was for a tile of the page being left.
    SetBuyButtonShown(false);
    const CustomizationAreasData* record = AreaRecord(currentSelectedArea);
    if (record == nullptr) return;
    const std::vector<std::int32_t>& unlocked = page == FloorPage ? record->unlockedFloors : record->unlockedWalls;
    const std::int32_t applied = page == FloorPage ? record->appliedFloor : record->appliedWall;
    for (const Engine::Ref<WallAndFloorPurchaseUi>& ref : PageTiles(page)) {
        WallAndFloorPurchaseUi* tile = ref.Get();
        if (tile == nullptr) continue;
        // Only the two known values set the state; anything else leaves it.
        if (const std::int32_t* stored = CustomizeEntry(unlocked, tile->index); stored != nullptr && *stored == 0)
            tile->state = PurchaseUiState::Locked;
        else if (stored != nullptr && *stored == 1)
            tile->state = PurchaseUiState::unlocked;
        // Comes after the stored value is read, since the applied tile is also stored as unlocked
        // and would otherwise be drawn as merely owned.
        if (tile->index == applied) tile->state = PurchaseUiState::equppied;
        DrawTile(*tile, page);
    }
}

// Draws from the tile's state and the selected area, so the state has to be set first and the page
// has to belong to that area.
void CustomizationManager::DrawTile(WallAndFloorPurchaseUi& tile, std::int32_t page) {
    const bool locked = tile.state == PurchaseUiState::Locked;
    if (tile.costIconAndText) tile.costIconAndText->SetActive(locked);
    if (tile.BgImg) {
        tile.BgImg->SetSprite(tile.state == PurchaseUiState::equppied ? equippedSprite
                              : locked                                 ? defaultSprite
                                                                       : unlockedSprite);
    }
    if (const CustomizableArea* scene = AreaScene(currentSelectedArea); scene != nullptr && tile.mainTextureImg) {
        const auto& sprites = page == FloorPage ? scene->floorTextureSprites : scene->wallTextureSprites;
        if (const std::string* sprite = CustomizeEntry(sprites, tile.index)) tile.mainTextureImg->SetSprite(*sprite);
    }
    // The price and its icon matter only for locked tiles; for the others they have just been
    // hidden.
    if (!locked) return;
    // These are the values for a tile paid by video; the other purchase types replace both.
    std::string price = FreeText;
    std::string icon = RvSprite;
    if (tile.purchaseType != PurchaseType::RV) {
        const std::optional<std::int32_t> cost = TileCost(currentSelectedArea, page, tile.index);
        // Without a known price the label is left blank, so the tile does not look free.
        price = cost ? std::to_string(*cost) : std::string();
        icon = tile.purchaseType == PurchaseType::Diamond ? diamondSprite : cashSprtie;
    }
    if (tile.cashImg) tile.cashImg->SetSprite(icon);
    if (tile.costText) tile.costText->SetText(price);
}

void CustomizationManager::ApplyCustomizationAndModifyUi(WallAndFloorPurchaseUi& tile) {
    currentTappedIndex = tile.index;
    // Ends any earlier offer first, so the button returns only if this tile is locked and has a
    // price.
    SetBuyButtonShown(false);
    const CustomizableArea* scene = AreaScene(currentSelectedArea);
    if (selectedTab == FloorPage && scene != nullptr) {
        // A locked floor is previewed at once; walls are not.
        if (const std::string* texture = CustomizeEntry(scene->floorTextures, tile.index))
            floorManager.SetFloor(scene->floorMat.get(), *texture);
    }
    if (tile.state == PurchaseUiState::unlocked) {
        CustomizationAreasData* record = AreaRecord(currentSelectedArea);
        if (record != nullptr) {
            // Read before Equip overwrites it, as the tile that was in use has to be redrawn as
            // merely unlocked.
            const std::int32_t previous = selectedTab == FloorPage ? record->appliedFloor : record->appliedWall;
            if (Engine::Ref<WallAndFloorPurchaseUi>* old = CustomizeEntry(PageTiles(selectedTab), previous); old && *old) {
                (*old)->state = PurchaseUiState::unlocked;
                DrawTile(**old, selectedTab);
            }
            tile.state = PurchaseUiState::equppied;
            DrawTile(tile, selectedTab);
            Equip(currentSelectedArea, selectedTab, tile.index);
        }
    } else if (tile.state == PurchaseUiState::Locked) {
        // Without a price no offer is made and the buy button stays hidden.
        if (const std::optional<std::int32_t> cost = TileCost(currentSelectedArea, selectedTab, tile.index)) {
            currentSelectedThemeCost = static_cast<double>(*cost);
            // Must be set before the button is updated, because UpdateBuyButtonState takes the
            // purchase type from this reference.
            selectedWallAndFloorPurchaseUi = tile;
            UpdateBuyButtonState(currentSelectedThemeCost);
            SetBuyButtonShown(true);
            // The offer holds its own copy of area, page, index, type and price, so the purchase
            // does not depend on what the panel shows later.
            offer_ = Offer{currentSelectedArea, selectedTab, tile.index, tile.purchaseType, currentSelectedThemeCost,
                           tile.gameEvent};
        }
    }
    PlayCustomizeHaptic(false);
}

// Serves both owned and newly bought tiles: it paints the material, marks the tile unlocked, makes
// it the applied one and saves. Without a scene entry the painting is skipped, but the record
// still changes.
void CustomizationManager::Equip(std::int32_t area, std::int32_t page, std::int32_t index) {
    CustomizationAreasData* record = AreaRecord(area);
    const CustomizableArea* scene = AreaScene(area);
    if (record == nullptr) return;
    if (page == FloorPage) {
        if (const std::string* texture = scene ? CustomizeEntry(scene->floorTextures, index) : nullptr)
            floorManager.SetFloor(scene->floorMat.get(), *texture);
        // Already 1 for an owned tile; for a bought one this is where the unlock is recorded.
        if (std::int32_t* entry = CustomizeEntry(record->unlockedFloors, index)) *entry = 1;
        record->appliedFloor = index;
    } else {
        if (const std::string* texture = scene ? CustomizeEntry(scene->wallTextures, index) : nullptr) {
            wallManager.SetWall(scene->wallMat.get(), *texture);
            wallManager.SetWall(scene->scalableWall.get(), *texture);
        }
        if (std::int32_t* entry = CustomizeEntry(record->unlockedWalls, index)) *entry = 1;
        record->appliedWall = index;
    }
    SaveData();
}

// --- buy button ---------------------------------------------------------------

void CustomizationManager::UpdateBuyButtonState(double price) {
    // The label is set before the checks below, so it changes even when no tile is selected.
    if (Engine::Text* label = buttonCost.Get()) label->SetText(CustomizePrice(price));
    WallAndFloorPurchaseUi* tile = selectedWallAndFloorPurchaseUi.Get();
    Engine::Button* buy = button.Get();
    if (tile == nullptr || buy == nullptr) return;
    auto* popper = buy->GetComponent<CanvasImagePopperOnClick>();
    auto* background = buy->GetComponent<Engine::Image>();
    const EconomyManager* wallet = EconomyManager::Instance();
    switch (tile->purchaseType) {
        case PurchaseType::Diamond:
            if (popper != nullptr) {
                popper->SetEnabled(true);
                popper->SetButtonStateType(ButtonStateType::GEMS);
            }
            if (background != nullptr) background->SetSprite(diamondButtonBG);
            if (Engine::Image* icon = buttonCashImage.Get()) icon->SetSprite(diamondSprite);
            // Having exactly the price is enough: 50 gems buy a tile that costs 50. Without a
            // wallet the button cannot be pressed.
            buy->SetInteractable(wallet != nullptr && price <= static_cast<double>(wallet->GemsCount()));
            break;
        case PurchaseType::RV:
            if (popper != nullptr) popper->SetEnabled(false);
            if (background != nullptr) background->SetSprite(rvButtonBG);
            if (Engine::Image* icon = buttonCashImage.Get()) icon->SetSprite(RvSprite);
            // A video needs no balance, so this button can always be pressed.
            buy->SetInteractable(true);
            break;
        case PurchaseType::Cash: {
            if (popper != nullptr) {
                popper->SetEnabled(true);
                popper->SetButtonStateType(ButtonStateType::CASH);
            }
            if (Engine::Image* icon = buttonCashImage.Get()) icon->SetSprite(cashSprtie);
            const bool affordable = wallet != nullptr && wallet->CashCount() >= price;
            // The cash button shows its disabled look while it cannot pay.
            if (background != nullptr) background->SetSprite(affordable ? cashButtonBG : disabledBg);
            buy->SetInteractable(affordable);
            break;
        }
    }
}

void CustomizationManager::SwitchButtonState() {
    WallAndFloorPurchaseUi* tile = selectedWallAndFloorPurchaseUi.Get();
    // Balance changes matter only while a cash or gem tile is on offer; a video tile's button does
    // not depend on them.
    if (tile == nullptr || !offer_ || tile->purchaseType == PurchaseType::RV) return;
    UpdateBuyButtonState(currentSelectedThemeCost);
}

Engine::Vector3 CustomizationManager::BuyButtonPosition() {
    // Gives popups a place to appear even when no button is assigned.
    return button ? button->transform().position() : transform().position();
}

// --- purchase -----------------------------------------------------------------

void CustomizationManager::CheckPurchaseTypeAndMakePurchase() {
    PlayCustomizeHaptic(true);
    if (!offer_) {
        Engine::Log::Warning("Buy pressed with no tile offered", name());
        return;
    }
    // A copy is needed: ApplyCustomization hides the button, which resets offer_, and a reference
    // into it would be left pointing at nothing.
    const Offer offer = *offer_;
    EconomyManager* wallet = EconomyManager::Instance();
    switch (offer.type) {
        case PurchaseType::RV: {
            // Kept apart from offer_, because the player may tap another tile or close the offer
            // before the video's answer arrives.
            videoOffer_ = offer;
            Engine::Ref<CustomizationManager> self(*this);
            auto answer = [self](bool watched) {
                // The manager may be gone by the time the answer comes, so it is looked up again
                // and the answer is dropped if it is null.
                if (CustomizationManager* manager = self.Get()) manager->OnAdSuccessfullyWatched(watched);
            };
            // With no video provider set, the answer is an immediate no, which leads to the popup
            // for an unavailable video.
            if (showRewardAd)
                showRewardAd(std::move(answer));
            else
                answer(false);
            return;
        }
        case PurchaseType::Diamond: {
            // Offers hold their price as a double, while gems are counted in whole numbers.
            const std::int64_t gems = Engine::TextFormat::SaturatingToInt64(offer.cost);
            // A stale button is checked again: the wallet clamps at zero and
            // would otherwise sell below the price.
            if (wallet == nullptr || wallet->GemsCount() < gems) {
                if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance())
                    popup->ShowPopUp(ButtonStateType::GEMS, BuyButtonPosition());
                // Leaves the offer standing, so the same button works once there are enough gems.
                return;
            }
            wallet->ReduceGems(gems);
            SendTileEvent(offer);
            ApplyCustomization(offer);
            return;
        }
        case PurchaseType::Cash:
            // Checked again at the moment of the press, since the button's look reflects only its
            // last refresh.
            if (wallet == nullptr || wallet->CashCount() < offer.cost) {
                if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance())
                    popup->ShowPopUp(ButtonStateType::CASH, BuyButtonPosition());
                return;
            }
            wallet->ReduceCash(offer.cost);
            ApplyCustomization(offer);
            return;
    }
}

void CustomizationManager::OnAdSuccessfullyWatched(bool adAvailable) {
    if (!adAvailable) {
        if (NotEnoughMoneyPopUpManager* popup = NotEnoughMoneyPopUpManager::Instance())
            popup->ShowRVNotAvailablePopUp(BuyButtonPosition());
        return;
    }
    if (!videoOffer_) return;
    const Offer offer = *videoOffer_;
    // Cleared before the tile is applied, so a second answer to the same video grants nothing
    // more.
    videoOffer_.reset();
    // The tile asked for, whatever was tapped meanwhile, and only while it is
    // still locked.
    const CustomizationAreasData* record = AreaRecord(offer.area);
    const std::vector<std::int32_t>* tiles =
        record == nullptr ? nullptr : offer.page == FloorPage ? &record->unlockedFloors : &record->unlockedWalls;
    const std::int32_t* stored = tiles ? CustomizeEntry(*tiles, offer.index) : nullptr;
    // Only a stored 0 goes on; a tile already unlocked in the meantime is not applied again or
    // counted twice.
    if (stored == nullptr || *stored != 0) return;
    ApplyCustomization(offer);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUISFXClip(UISFXClips::unlock);
    if (offer.type == PurchaseType::RV) SendTileEvent(offer);
}

// The shared end of all three purchase types, reached only after payment or a watched video. It
// settles the panel first, then lets Equip save the tile and finally counts it for the missions.
void CustomizationManager::ApplyCustomization(const Offer& offer) {
    SetBuyButtonShown(false);
    // The selection is released, so later balance changes no longer update the button for a tile
    // that is sold.
    selectedWallAndFloorPurchaseUi = {};
    const CustomizationAreasData* record = AreaRecord(offer.area);
    if (record == nullptr) return;
    // The page on screen redraws the two tiles that change.
    if (offer.area == currentSelectedArea && offer.page == selectedTab) {
        // Has to be read before Equip below replaces it with the bought tile's index.
        const std::int32_t previous = offer.page == FloorPage ? record->appliedFloor : record->appliedWall;
        auto& tiles = PageTiles(offer.page);
        if (Engine::Ref<WallAndFloorPurchaseUi>* old = CustomizeEntry(tiles, previous); old && *old) {
            (*old)->state = PurchaseUiState::unlocked;
            DrawTile(**old, offer.page);
        }
        if (Engine::Ref<WallAndFloorPurchaseUi>* bought = CustomizeEntry(tiles, offer.index); bought && *bought) {
            (*bought)->state = PurchaseUiState::equppied;
            DrawTile(**bought, offer.page);
        }
    }
    // Runs even when the player has moved to another area or page, as the purchase is tied to the
    // offer and not to the view.
    Equip(offer.area, offer.page, offer.index);
    CountForMissions(offer);
}

void CustomizationManager::SendTileEvent(const Offer& offer) const {
    // Area 0 adds "_production", 1 adds "_packaging" and any other area "_dining", so an event
    // named "tile" in area 1 is sent as "tile_packaging".
    const char* suffix = offer.area == 0 ? "_production" : offer.area == 1 ? "_packaging" : "_dining";
    GameAnalyticsController::NewDesignEvent(world(), offer.gameEvent + suffix);
}

void CustomizationManager::CountForMissions(const Offer& offer) {
    // Stays null for area 1, which has no mission lists here, so purchases there count for none.
    MissionList* list = nullptr;
    if (offer.area == 0)
        list = offer.page == FloorPage ? &floorCustomizeMissions_production : &wallCustomizaMissions_production;
    else if (offer.area == 2)
        list = offer.page == FloorPage ? &floorCustomizaMissions_dining : &wallCustomizaMissions_dining;
    if (list == nullptr || list->empty()) return;
    // A mission that completes leaves the list it sits in.
    const MissionList copy = *list;
    for (const Engine::Ref<IMissions>& mission : copy)
        if (IMissions* m = mission.Get()) m->UpdateMissionProgress(1);
}

// --- camera -------------------------------------------------------------------

void CustomizationManager::CameraFocusOnSelectedAreaFloor() {
    CameraFocusOnPoints* focus = CameraFocusOnPoints::Instance();
    // Without the focus component the panel still works; the camera just stays where it is.
    if (focus == nullptr) return;
    if (currentSelectedArea == 0)
        focus->FocusOnProductionArea();
    else if (currentSelectedArea == 1)
        focus->FocusOnPackagingArea();
    else if (currentSelectedArea == 2)
        focus->FocusOnDining();
}

void CustomizationManager::CameraFocusOnSelectedAreaWall() {
    // The area number is also the index into the wall points; one without a point is logged by
    // FocusAt.
    if (CameraFocusOnPoints* focus = CameraFocusOnPoints::Instance()) focus->FocusOnWalls(currentSelectedArea);
}

}  // namespace Game
