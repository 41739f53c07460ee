#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/customization/CustomizableArea.h"
#include "game/core/customization/CustomizationData.h"
#include "game/core/customization/FloorManager.h"
#include "game/core/customization/WallAndFloorPurchaseUi.h"
#include "game/core/customization/WallManager.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Game {

// The floors and walls of the production (0), packing (1) and dining (2)
// areas: the "CustomizeData" store, the panel's tiles and buy button, the
// purchase, the area materials and the missions that count customisations.
class CustomizationManager : public Engine::Component {
public:
    // Each new manager takes over the single instance.
    static inline CustomizationManager* instance = nullptr;
    static CustomizationManager* Instance() { return instance; }

    static constexpr const char* CustomizeDataKey = "CustomizeData";
    static constexpr const char* CorruptCustomizeDataKey = "CustomizeData_corrupt";
    static constexpr const char* FreeText = "Free";

    // Asks for a rewarded video; the answer is true when one was watched
    // through, false at once when none is available.
    using RewardAd = std::function<void(std::function<void(bool)>)>;
    using MissionList = std::vector<Engine::Ref<IMissions>>;

    CustomizationData customizationData;
    std::vector<CustomizableArea> customizableAreas;
    FloorManager floorManager;
    WallManager wallManager;
    std::vector<Engine::Ref<WallAndFloorPurchaseUi>> floorPurchaseUi;
    std::vector<Engine::Ref<WallAndFloorPurchaseUi>> wallPurchaseUi;
    Engine::Ref<WallAndFloorPurchaseUi> selectedWallAndFloorPurchaseUi;
    std::string defaultSprite, equippedSprite, unlockedSprite;
    std::string cashSprtie, diamondSprite, RvSprite;
    std::string cashButtonBG, diamondButtonBG, rvButtonBG, disabledBg;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> buttonCost;
    Engine::Ref<Engine::Image> buttonCashImage;
    std::int32_t currentSelectedArea = 0;
    std::int32_t selectedTab = 0;
    std::int32_t currentTappedIndex = 0;
    double currentSelectedThemeCost = 0.0;
    MissionList floorCustomizeMissions_production;
    MissionList wallCustomizaMissions_production;
    MissionList floorCustomizaMissions_dining;
    MissionList wallCustomizaMissions_dining;
    RewardAd showRewardAd;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void LoadData();
    void SaveData();

    // The callable seam of every panel that opens on an area.
    void SelectArea(std::int32_t area);
    void ModifyUiAccordingToAreaOrTab(std::int32_t page);
    void ApplyCustomizationAndModifyUi(WallAndFloorPurchaseUi& tile);
    void CheckPurchaseTypeAndMakePurchase();
    void OnAdSuccessfullyWatched(bool adAvailable);
    void SwitchButtonState();
    void CameraFocusOnSelectedAreaFloor();
    void CameraFocusOnSelectedAreaWall();

    bool IsAllFloorUnlocked(std::int32_t area) const;
    bool IsAllWallUnlocked(std::int32_t area) const;

    // The price of a tile from the area's cost array; empty, reported, when
    // the area or the index has none.
    std::optional<std::int32_t> TileCost(std::int32_t area, std::int32_t page, std::int32_t index) const;

private:
    // A tile offered for purchase, as it was when offered.
    struct Offer {
        std::int32_t area = 0;
        std::int32_t page = 0;
        std::int32_t index = 0;
        PurchaseType type = PurchaseType::Cash;
        double cost = 0.0;
        std::string gameEvent;
    };

    CustomizationAreasData* AreaRecord(std::int32_t area);
    const CustomizableArea* AreaScene(std::int32_t area) const;
    std::vector<Engine::Ref<WallAndFloorPurchaseUi>>& PageTiles(std::int32_t page);
    void DrawTile(WallAndFloorPurchaseUi& tile, std::int32_t page);
    void Equip(std::int32_t area, std::int32_t page, std::int32_t index);
    void ApplyCustomization(const Offer& offer);
    void UpdateBuyButtonState(double price);
    void SetBuyButtonShown(bool shown);
    void SendTileEvent(const Offer& offer) const;
    void CountForMissions(const Offer& offer);
    void ApplyStoredLooks();
    void KeepDamagedCopy(const std::string& text);
    Engine::Vector3 BuyButtonPosition();

    std::optional<Offer> offer_;
    std::optional<Offer> videoOffer_;
    Engine::Subscription cashChanged_;
    Engine::Subscription gemsChanged_;
    Engine::Subscription buyPressed_;
};

}  // namespace Game
