// Floors and walls of the three areas: the store, the panel's tiles, the
// purchases and the restart, on the scene data's customisation.
#include "engine/fx/Haptics.h"
#include "engine/json/RecordJson.h"
#include "engine/testing/LogCapture.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/customization/CustomizationStoreReader.h"
#include "game/core/customization/ExtraContent.h"
#include "tests/game/customization/CustomizationWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

// Serves both as input and as expected output. The tests compare it with stored and serialised
// text character by character, so the key order and the lack of spaces matter.
constexpr const char* NewArea =
    R"({"unlockedFloors":[1,0,0,0,0,0,0,0],"unlockedWalls":[1,0,0,0,0,0,0,0],"appliedFloor":0,"appliedWall":0})";
// The page numbers the panel uses. They are passed to ShowPage, Tap and Tile, and straight to
// ModifyUiAccordingToAreaOrTab.
constexpr int Floors = 0;
constexpr int Walls = 1;

std::string NewStoreText() {
    return std::string(R"({"customizationAreasDatas":[)") + NewArea + "," + NewArea + "," + NewArea + "]}";
}

// Each test gets a new fixture and starts the game itself with Launch, so it can put a store in
// place first. The base is protected, which lets test bodies use its helpers by plain name. Record
// shows what the manager holds in memory and StoredRecord what has been written, and a purchase
// has to change both.
class CustomizationTest : public ::testing::Test, protected Testing::CustomizationWorld {
protected:
    const CustomizationAreasData& Record(int area) const {
        return manager->customizationData.customizationAreasDatas.at(static_cast<std::size_t>(area));
    }
    // Text that cannot be parsed fails the test but still returns a record. EXPECT is used because
    // ASSERT returns without a value, which a function with a result cannot do.
    CustomizationData StoredRecord() const {
        CustomizationData read;
        EXPECT_TRUE(Engine::Json::FromJson(Stored(), read));
        return read;
    }
};

TEST_F(CustomizationTest, FirstStartWritesTheNewStoreAndEveryPageShowsTileZeroEquipped) {
    Launch();
    // Compares the exact text, so a renamed, reordered or additional key in the store fails here.
    EXPECT_EQ(Stored(), NewStoreText());
    for (int area = 0; area < 3; ++area) {
        for (int page : {Floors, Walls}) {
            ShowPage(area, page);
            for (int i = 0; i < 8; ++i) {
                // Tile takes no area: the same eight tiles of a page are redrawn for each area.
                // ShowPage therefore has to come first, or the checks would read the previous
                // area's drawing.
                const WallAndFloorPurchaseUi& tile = Tile(page, i);
                SCOPED_TRACE("area " + std::to_string(area) + " page " + std::to_string(page) + " tile " + std::to_string(i));
                EXPECT_EQ(tile.state, i == 0 ? PurchaseUiState::equppied : PurchaseUiState::Locked);
                EXPECT_EQ(tile.BgImg->sprite(), i == 0 ? manager->equippedSprite : manager->defaultSprite);
                // Tile 0 is owned from the start, so it is the one tile that hides its price.
                EXPECT_EQ(tile.costIconAndText->activeSelf(), i != 0);
                EXPECT_EQ(tile.mainTextureImg->sprite(),
                          (page == Floors ? Area(area).floorTextureSprites : Area(area).wallTextureSprites).at(i));
            }
        }
    }
    // The price groups: plain digits for cash and gems, "Free" with the video icon.
    ShowPage(1, Floors);
    // Tiles 1, 3 and 5 stand for the three ways to pay: cash, gems and a video.
    EXPECT_EQ(Tile(Floors, 1).costText->text(), std::to_string(Area(1).floorUnlockCosts[1]));
    EXPECT_EQ(Tile(Floors, 1).cashImg->sprite(), manager->cashSprtie);
    EXPECT_EQ(Tile(Floors, 3).cashImg->sprite(), manager->diamondSprite);
    EXPECT_EQ(Tile(Floors, 5).costText->text(), "Free");
    EXPECT_EQ(Tile(Floors, 5).cashImg->sprite(), manager->RvSprite);
    // All pages have been opened by now, yet the floor still has texture 0. Showing a page must
    // not touch a material.
    EXPECT_EQ(Floor(0), Area(0).floorTextures[0]);
}

TEST_F(CustomizationTest, ALockedFloorIsPreviewedAndOfferedUntilTheRestartAppliesTheEquippedOne) {
    Launch();
    ShowPage(0, Floors);
    // Drops what the launch and the page change played, so the list checked below holds the tap's
    // own feedback and nothing else.
    world->GetSystem<Engine::Haptics>().ClearRecord();
    Tap(Floors, 3);
    // The preview changes the material alone. The tile stays Locked and the stored text keeps
    // appliedFloor 0, which is why a restart can bring the old floor back.
    EXPECT_EQ(Floor(0), Area(0).floorTextures[3]);
    EXPECT_TRUE(BuyShown());
    EXPECT_EQ(manager->currentTappedIndex, 3);
    // The tap stores the tile and its price in the manager, and the buy button works from these
    // two values.
    EXPECT_EQ(manager->currentSelectedThemeCost, Area(0).floorUnlockCosts[3]);
    EXPECT_EQ(Tile(Floors, 3).state, PurchaseUiState::Locked);
    EXPECT_EQ(world->GetSystem<Engine::Haptics>().played(), std::vector{Engine::HapticPreset::LightImpact});
    EXPECT_EQ(Stored(), NewStoreText());

    // Leaving the panel undoes nothing; a locked wall tap changes no material.
    ShowPage(0, Walls);
    // Read before the tap, so the test compares with what was really on the wall and not with an
    // assumed texture.
    const std::string wall = Wall(0);
    Tap(Walls, 4);
    EXPECT_EQ(Wall(0), wall);
    EXPECT_EQ(Area(0).scalableWall->mainTexture(), wall);
    EXPECT_EQ(Floor(0), Area(0).floorTextures[3]);

    // A second launch over the same store plays the restart. The previewed tile 3 was never
    // written, so the floor returns to tile 0.
    Launch();
    EXPECT_EQ(Floor(0), Area(0).floorTextures[0]);
}

TEST_F(CustomizationTest, PurchasesEquipAndCountAsTheirTypeAndAreaSay) {
    // One row per way to pay and per area. The wallet is set to cash and gems before the tap, and
    // cashLeft and gemsLeft are what must remain after the purchase.
    struct Case {
        const char* what;
        int area;
        int page;
        int tile;
        double cash;
        std::int64_t gems;
        // A price set on the tile before the tap; negative keeps the data's.
        int price;
        // The full name of the one design event expected, or empty when the purchase sends none,
        // as with cash.
        std::string event;
        int mission;  // the list stepped once, or -1
        double cashLeft;
        std::int64_t gemsLeft;
        std::string buttonText;
    };
    // The first row pays 900 - 500 = 400 cash. The gem rows pay 40 - 15 = 25 and 40 - 10 = 30,
    // with prices from the scene data. The packing area steps no mission list, hence -1. In the
    // last row a price of 0 reads "Free" and can be bought with an empty wallet, but it remains a
    // cash purchase and sends no event.
    const std::vector<Case> cases = {
        {"cash tile with enough cash", 0, Walls, 1, 900, 0, 500, "", Testing::CustomizationWorld::WallProduction, 400, 0,
         "500"},
        {"gems tile of the packing area", 1, Floors, 3, 0, 40, -1, "gems:customize_floor_3_packaging", -1, 0, 25, "15"},
        {"gems tile of the production area", 0, Floors, 3, 0, 40, -1, "gems:customize_floor_3_production",
         Testing::CustomizationWorld::FloorProduction, 0, 30, "10"},
        {"video tile of the dining area", 2, Floors, 5, 0, 0, -1, "rv:customize_floor_5_dining",
         Testing::CustomizationWorld::FloorDining, 0, 0, "Free"},
        {"cash tile at price 0", 2, Walls, 2, 0, 0, 0, "", Testing::CustomizationWorld::WallDining, 0, 0, "Free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row keeps unlocked tiles, mission progress and the wallet of one
        // case out of the next.
        NewWorld();
        Launch();
        wallet->SetCashCount(c.cash);
        wallet->SetGemsCount(c.gems);
        // Zero is a real price in the last row, so a negative number has to mean "keep the data's
        // price".
        if (c.price >= 0) {
            // A reference, so the new price lands in the manager's own area. It has to be set
            // before the tap, which is when the price is taken over.
            auto& area = manager->customizableAreas[static_cast<std::size_t>(c.area)];
            (c.page == Floors ? area.floorUnlockCosts : area.wallUnlockCosts)[static_cast<std::size_t>(c.tile)] = c.price;
        }
        const int eventsBefore = DesignEventCount();
        ShowPage(c.area, c.page);
        Tap(c.page, c.tile);
        EXPECT_EQ(manager->buttonCost->text(), c.buttonText);
        // Stops the test if the button is disabled, since the checks after the press would then
        // say nothing about a purchase.
        ASSERT_TRUE(manager->button->interactable());
        world->GetSystem<Engine::Haptics>().ClearRecord();
        PressBuy();

        // Read back from the stored text and not from the manager, which shows that the purchase
        // was saved at once.
        const CustomizationAreasData stored = StoredRecord().customizationAreasDatas.at(static_cast<std::size_t>(c.area));
        EXPECT_EQ(c.page == Floors ? stored.appliedFloor : stored.appliedWall, c.tile);
        EXPECT_EQ((c.page == Floors ? stored.unlockedFloors : stored.unlockedWalls)[static_cast<std::size_t>(c.tile)], 1);
        EXPECT_EQ(Tile(c.page, c.tile).state, PurchaseUiState::equppied);
        // Equipping a tile takes the place of the old one but does not lock it again: tile 0 falls
        // back to unlocked.
        EXPECT_EQ(Tile(c.page, 0).state, PurchaseUiState::unlocked);
        EXPECT_EQ(Tile(c.page, 0).BgImg->sprite(), manager->unlockedSprite);
        EXPECT_FALSE(BuyShown());
        const auto& textures = c.page == Floors ? Area(c.area).floorTextures : Area(c.area).wallTextures;
        EXPECT_EQ(c.page == Floors ? Floor(c.area) : Wall(c.area), textures[static_cast<std::size_t>(c.tile)]);
        EXPECT_EQ(wallet->CashCount(), c.cashLeft);
        EXPECT_EQ(wallet->GemsCount(), c.gemsLeft);
        // The difference catches an additional or missing event whatever its name, and the check
        // after it makes sure that the one sent has the right name.
        EXPECT_EQ(DesignEventCount() - eventsBefore, c.event.empty() ? 0 : 1);
        if (!c.event.empty()) {
            EXPECT_EQ(DesignEvents(c.event), 1);
        }
        // All four lists are checked, so a purchase that also steps a wrong list fails. With -1 no
        // index matches and each list must stay at 0.
        for (int m = 0; m < 4; ++m) EXPECT_EQ(missions[m]->progress, m == c.mission ? 1 : 0) << "mission list " << m;
        // The record was cleared just before the press, so its first entry belongs to the
        // purchase. Later entries are not checked.
        EXPECT_EQ(world->GetSystem<Engine::Haptics>().played().front(), Engine::HapticPreset::MediumImpact);
    }
}

TEST_F(CustomizationTest, TheBuyButtonFollowsTheWalletAndAStalePressTakesNothing) {
    Launch();
    wallet->SetCashCount(9000);
    ShowPage(0, Floors);
    Tap(Floors, 4);  // 8000 cash
    EXPECT_TRUE(manager->button->interactable());
    EXPECT_EQ(manager->button->GetComponent<Engine::Image>()->sprite(), manager->cashButtonBG);
    // No new tap follows: the change in the wallet alone has to disable the button, because 100 is
    // less than the price of 8000.
    wallet->SetCashCount(100);
    EXPECT_FALSE(manager->button->interactable());
    EXPECT_EQ(manager->button->GetComponent<Engine::Image>()->sprite(), manager->disabledBg);

    // A press that reaches the button anyway: the popup, nothing taken.
    manager->CheckPurchaseTypeAndMakePurchase();
    world->StepFrame();
    EXPECT_TRUE(NotEnoughShown());
    EXPECT_EQ(wallet->CashCount(), 100);
    EXPECT_EQ(Record(0).unlockedFloors[4], 0);
    EXPECT_EQ(Stored(), NewStoreText());

    // The same for gems.
    Tap(Floors, 6);
    wallet->SetGemsCount(3);
    // The popup is still open from the cash case. Hiding it first makes the next check prove that
    // the gem press opened it again.
    popup->gameObject().SetActive(false);
    manager->CheckPurchaseTypeAndMakePurchase();
    EXPECT_TRUE(NotEnoughShown());
    EXPECT_EQ(wallet->GemsCount(), 3);
}

TEST_F(CustomizationTest, AVideoAnswerBuysTheTileItWasAskedForWhateverWasTappedMeanwhile) {
    Launch();
    // Holds the video's answer back in pendingVideo, so the test can tap something else between
    // request and answer.
    answerAtOnce = false;
    ShowPage(0, Walls);
    Tap(Walls, 5);
    EXPECT_EQ(manager->buttonCost->text(), "Free");
    PressBuy();
    // Calling an empty function would throw, so the test stops here if no video was asked for.
    ASSERT_TRUE(pendingVideo);
    Tap(Walls, 2);  // a cash tile, offered meanwhile
    // Tile 2 is the tapped one when the answer comes. Code that read the current tile at this
    // moment would give away tile 2 and leave the watched tile 5 locked.
    pendingVideo(true);
    world->StepFrame();
    EXPECT_EQ(Record(0).appliedWall, 5);
    // The whole list is compared, which shows that entry 5 changed and entry 2 did not.
    EXPECT_EQ(Record(0).unlockedWalls, (std::vector<std::int32_t>{1, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(Wall(0), Area(0).wallTextures[5]);
    EXPECT_EQ(Area(0).scalableWall->mainTexture(), Area(0).wallTextures[5]);
    EXPECT_EQ(Tile(Walls, 2).state, PurchaseUiState::Locked);
    EXPECT_EQ(DesignEvents("rv:customize_wall_5_production"), 1);
    EXPECT_EQ(missions[WallProduction]->progress, 1);

    // No video to show: the message at the button, the tile stays locked.
    answerAtOnce = true;
    // From here the answer comes at once and is negative, so the press must end with a message and
    // no unlock.
    videoAnswer = false;
    ShowPage(0, Floors);
    Tap(Floors, 5);
    PressBuy();
    EXPECT_EQ(FloatingMessage(), "AD Not Available!");
    EXPECT_EQ(Record(0).unlockedFloors[5], 0);
}

TEST_F(CustomizationTest, DamagedStoresKeepTheGoodAreasAndTheTextUntilTheNextEquip) {
    const std::string good0 =
        R"({"unlockedFloors":[1,0,1,0,0,0,0,0],"unlockedWalls":[1,1,0,0,0,0,0,0],"appliedFloor":2,"appliedWall":1})";
    const std::string good2 =
        R"({"unlockedFloors":[1,1,1,1,1,1,1,1],"unlockedWalls":[1,0,0,0,0,0,0,1],"appliedFloor":6,"appliedWall":7})";
    // Joins the given areas into a store text. An empty string leaves that area out altogether,
    // which is how the store with two areas is made.
    auto store = [](const std::string& a, const std::string& b, const std::string& c) {
        std::string text = R"({"customizationAreasDatas":[)" + a;
        if (!b.empty()) text += "," + b;
        if (!c.empty()) text += "," + c;
        return text + "]}";
    };
    struct Case {
        const char* what;
        std::string text;
        // What each area reads as.
        std::string areas[3];
    };
    // The seven stored floor entries are kept and an eighth, locked one is added, so appliedFloor
    // 1 survives. The wall fields missing from the input take the values of a new area.
    const std::string padded =
        R"({"unlockedFloors":[1,1,0,0,0,0,0,0],"unlockedWalls":[1,0,0,0,0,0,0,0],"appliedFloor":1,"appliedWall":0})";
    // Damage stays within its area. Text that cannot be parsed resets all three, a missing area
    // reads as new, and a short list is padded. An applied index of 9, outside 0 to 7, or a field
    // of the wrong type resets the whole area: in the last row the stored appliedWall 3 is lost as
    // well. The good neighbours must come through unchanged.
    const std::vector<Case> cases = {
        {"garbage", "{\"customizationAreasDatas\":[{", {NewArea, NewArea, NewArea}},
        {"two areas", store(good0, good2, ""), {good0, good2, NewArea}},
        {"seven entries", store(good0, R"({"unlockedFloors":[1,1,0,0,0,0,0],"appliedFloor":1})", good2),
         {good0, padded, good2}},
        {"applied 9", store(good0, R"({"appliedFloor":9})", good2), {good0, NewArea, good2}},
        {"the wrong type", store(good0, R"({"unlockedWalls":"all","appliedWall":3})", good2), {good0, NewArea, good2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewWorld();
        // Has to be written after NewWorld and before Launch, since the store is read during the
        // start.
        world->prefs().SetString(CustomizationManager::CustomizeDataKey, c.text);
        Engine::Testing::LogCapture log;
        Launch();
        // Exactly one error for each start, however many areas or fields are damaged.
        EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Customisation store is damaged"), 1u);
        // The damaged text is copied under a second key while the main key still holds it, so
        // reading alone destroys nothing.
        EXPECT_EQ(world->prefs().GetString(CustomizationManager::CorruptCustomizeDataKey), c.text);
        EXPECT_EQ(Stored(), c.text);
        for (int area = 0; area < 3; ++area) EXPECT_EQ(Engine::Json::ToJson(Record(area)), c.areas[area]) << area;
        EXPECT_EQ(Floor(0), Area(0).floorTextures[static_cast<std::size_t>(Record(0).appliedFloor)]);

        // The next equip writes the mended record.
        wallet->SetCashCount(1e6);
        ShowPage(0, Floors);
        Tap(Floors, 1);
        PressBuy();
        EXPECT_EQ(Record(0).appliedFloor, 1);
        // After the equip the main key holds the complete mended record, no longer the damaged
        // text.
        EXPECT_EQ(Stored(), Engine::Json::ToJson(manager->customizationData));
    }
}

TEST_F(CustomizationTest, ARestartPutsEachAreasEquippedFloorAndWallOnItsMaterials) {
    // The six applied numbers are all different, so a mix-up of two areas, or of floor and wall,
    // cannot pass unnoticed.
    world->prefs().SetString(
        CustomizationManager::CustomizeDataKey,
        R"({"customizationAreasDatas":[{"unlockedFloors":[1,0,1,0,0,0,0,0],"unlockedWalls":[1,1,0,0,0,0,0,0],"appliedFloor":2,"appliedWall":1},)"
        R"({"unlockedFloors":[1,0,0,1,0,0,0,0],"unlockedWalls":[1,0,0,0,1,0,0,0],"appliedFloor":3,"appliedWall":4},)"
        R"({"unlockedFloors":[1,0,0,0,0,1,0,0],"unlockedWalls":[1,0,0,0,0,0,1,0],"appliedFloor":5,"appliedWall":6}]})");
    Launch();
    const int floors[] = {2, 3, 5};
    const int walls[] = {1, 4, 6};
    for (int area = 0; area < 3; ++area) {
        EXPECT_EQ(Floor(area), Area(area).floorTextures[static_cast<std::size_t>(floors[area])]);
        EXPECT_EQ(Wall(area), Area(area).wallTextures[static_cast<std::size_t>(walls[area])]);
        // Each area has two wall materials to restore: the normal one and the scalable one. Both
        // must carry the equipped texture.
        EXPECT_EQ(Area(area).scalableWall->mainTexture(), Area(area).wallTextures[static_cast<std::size_t>(walls[area])]);
    }
    ShowPage(1, Walls);
    EXPECT_EQ(Tile(Walls, 4).state, PurchaseUiState::equppied);
    EXPECT_EQ(Tile(Walls, 0).state, PurchaseUiState::unlocked);
}

TEST_F(CustomizationTest, SelectAreaIsTheSeamOfThePanelsAndAreasAreCompleteOnlyWithAllEightTiles) {
    // Area 1 has a 2 in floor entry 4, which is also its applied floor, and one locked wall at the
    // end. It therefore has all floors but not all walls.
    world->prefs().SetString(
        CustomizationManager::CustomizeDataKey,
        std::string(R"({"customizationAreasDatas":[)") + NewArea +
            R"(,{"unlockedFloors":[1,1,1,1,2,1,1,1],"unlockedWalls":[1,1,1,1,1,1,1,0],"appliedFloor":4,"appliedWall":0},)" +
            NewArea + "]}");
    Launch();
    // True although one entry is 2, so an entry need not be exactly 1 to count as unlocked.
    EXPECT_TRUE(manager->IsAllFloorUnlocked(1));
    EXPECT_FALSE(manager->IsAllWallUnlocked(1));
    EXPECT_FALSE(manager->IsAllFloorUnlocked(0));
    // An area number that does not exist answers false and does not read past the list.
    EXPECT_FALSE(manager->IsAllFloorUnlocked(7));

    // A stored 2 leaves the drawn state alone; the applied tile is equipped.
    manager->SelectArea(1);
    EXPECT_EQ(manager->currentSelectedArea, 1);
    // The drawing call takes the page but no area, so SelectArea has to come before it.
    manager->ModifyUiAccordingToAreaOrTab(Floors);
    EXPECT_EQ(Tile(Floors, 4).state, PurchaseUiState::equppied);
    EXPECT_EQ(Tile(Floors, 5).state, PurchaseUiState::unlocked);
    // This tile is already owned, so the tap equips it directly and no purchase step follows.
    Tap(Floors, 7);
    EXPECT_EQ(Record(1).appliedFloor, 7);
    EXPECT_EQ(Floor(1), Area(1).floorTextures[7]);
    EXPECT_EQ(Floor(0), Area(0).floorTextures[0]);

    Tap(Floors, 7);  // already equipped: nothing more
    EXPECT_FALSE(BuyShown());
    Engine::Testing::LogCapture log;
    // 3 is one past the last area. The call must log one error and leave area 1 selected, so later
    // calls still work on a valid area.
    manager->SelectArea(3);
    EXPECT_EQ(manager->currentSelectedArea, 1);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "No customisation area 3"), 1u);
}

TEST_F(CustomizationTest, TheCameraFocusesOnTheSelectedAreasFloorOrWalls) {
    Launch();
    struct Case {
        int area;
        bool walls;
        Engine::Vector3 point;  // the scene data's focus points
    };
    const Case cases[] = {{0, false, {0, 0, 35}}, {1, false, {0, 0, 8}}, {2, false, {0, 0, -28}},
                          {1, true, {0, 0, 10}},  {2, true, {0, 0, -25}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + (c.walls ? " walls" : " floor"));
        // The focus calls take no area and use the selected one. All cases share one world, so the
        // camera target starts each case where the last one left it and really has to move.
        manager->SelectArea(c.area);
        if (c.walls)
            manager->CameraFocusOnSelectedAreaWall();
        else
            manager->CameraFocusOnSelectedAreaFloor();
        // Gives the camera target half a second to arrive before its position is read. Height is
        // not compared, just x and z.
        world->Advance(0.5f);
        const Engine::Vector3 at = CameraFocusOnPoints::Instance()->cameraTarget->position();
        EXPECT_NEAR(at.x, c.point.x, 1e-3f);
        EXPECT_NEAR(at.z, c.point.z, 1e-3f);
    }
}

TEST(ExtraContentTest, TheCustomizeTabIsNarrowBesideTheOfferAndWideWithoutIt) {
    Engine::Testing::TestWorld world;
    ExtraContent* extra = nullptr;
    AutoProductionUIPanel* offer = nullptr;
    world.Build([&] {
        Engine::GameObject& panel = world.CreateGameObject("Panel");
        extra = &panel.AddComponent<ExtraContent>();
        offer = &world.CreateGameObject("Offer", &panel.transform()).AddComponent<AutoProductionUIPanel>();
        Engine::GameObject& tab = world.CreateGameObject("Tab", &panel.transform());
        extra->customizationUiTab = tab.AddComponent<Engine::RectTransform>();
        extra->customizationText = tab.AddComponent<Engine::Text>();
        extra->customizeAreaTitle = "Customize Production Area";
    });
    world.StepFrame();
    extra->ModifyPanelForUiTab(2);  // no offer panel wired: nothing changes
    EXPECT_EQ(extra->customizationText->text(), "");

    extra->autoProductionUIPanel = offer;
    extra->canShowManagerUiPanel = [](std::int32_t index) { return index == 3; };
    extra->ModifyPanelForUiTab(3);
    EXPECT_TRUE(offer->gameObject().activeSelf());
    EXPECT_EQ(offer->currentIndex, 3);
    // The tab gives up width, 280 against 900, while its height stays 135. The short title goes
    // with the narrow tab and the area's full title with the wide one.
    EXPECT_EQ(extra->customizationUiTab->sizeDelta(), (Engine::Vector2{280.0f, 135.0f}));
    EXPECT_EQ(extra->customizationText->text(), "Customize Area");
    // The offer is open from the call before, so this also shows that a refused index closes it
    // again.
    extra->ModifyPanelForUiTab(4);
    EXPECT_FALSE(offer->gameObject().activeSelf());
    EXPECT_EQ(extra->customizationUiTab->sizeDelta(), (Engine::Vector2{900.0f, 135.0f}));
    EXPECT_EQ(extra->customizationText->text(), "Customize Production Area");

    // Without a wired rule and without machines, no offer can be made.
    extra->canShowManagerUiPanel = nullptr;
    EXPECT_FALSE(ExtraContent::MachineOfferOpen(0));
}

TEST(CustomizationStoreReaderTest, AShortListIsPaddedWithLockedTilesAndTileZeroStaysFree) {
    const auto read = CustomizationStoreReader::Read(
        std::string(R"({"customizationAreasDatas":[{"unlockedFloors":[],"unlockedWalls":[1,1]},)") + NewArea + "," +
        NewArea + "]}");
    // Looks for one message within the text, because the short wall list of the same area may be
    // reported there too.
    EXPECT_NE(read.problems.find("area 0: short floor list"), std::string::npos);
    // The stored list is empty, so all eight entries are filled in: tile 0 as owned, the rest as
    // locked. The wall list keeps its two entries and gains six zeros.
    EXPECT_EQ(read.data.customizationAreasDatas[0].unlockedFloors, (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(read.data.customizationAreasDatas[0].unlockedWalls, (std::vector<std::int32_t>{1, 1, 0, 0, 0, 0, 0, 0}));
    // The counterpart: a complete store must report no problem, or each normal start would count
    // as damaged.
    EXPECT_TRUE(CustomizationStoreReader::Read(NewStoreText()).problems.empty());
}

}  // namespace
}  // namespace Game
