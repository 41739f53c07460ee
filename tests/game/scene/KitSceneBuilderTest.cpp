// The kit's sections of the scene data: the real file and broken copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/fx/Material.h"
#include "engine/ui/Button.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenDump.h"
#include "engine/ui/Text.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/json/JsonText.h"
#include "engine/storage/FileUtility.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/kit/Billboard.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/scene/KitSceneBuilder.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/RestaurantWorld.h"
#include "SourceDir.h"

namespace Game {
namespace {

TEST(KitSceneBuilderTest, TheRealSceneBuildsEveryKitSectionWithoutAComplaint) {
    Engine::Testing::LogCapture log;
    auto world = TestSupport::LaunchRestaurant();
    world->StepFrames(2);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u);
    EXPECT_NE(ObjectPooling::Instance, nullptr);
    EXPECT_NE(GenericObjectPooling::instance, nullptr);
    EXPECT_NE(UIParticleEffectsManager::Instance(), nullptr);
    EXPECT_NE(CameraMover::Instance(), nullptr);

    KitSceneBuilder::Parts parts;
    world->RegisterScene(7, "Kit", [&](Engine::Scene& scene) {
        parts = KitSceneBuilder::Build(scene, RestaurantScene::SceneFile(*world));
    });
    world->LoadScene(7);
    ASSERT_TRUE(parts.shineMaterial && parts.glowMaterial);
    EXPECT_TRUE(parts.shineMaterial->HasProperty("_ShineLocation"));
    EXPECT_TRUE(parts.glowMaterial->HasProperty("_Glow"));
    EXPECT_LT(parts.panelClosedHeight, parts.panelOpenHeight);
}

TEST(KitSceneBuilderTest, WorldSpaceLabelsAreSeenThroughTheScenesCamera) {
    auto world = TestSupport::LaunchRestaurant();
    Engine::GameObject& label = world->CreateGameObject("MachineLabel");
    label.AddComponent<Engine::RectTransform>().SetSizeDelta({4, 2});
    label.AddComponent<Engine::Canvas>().SetRenderMode(Engine::RenderMode::WorldSpace);
    label.transform().SetPositionAndRotation({0, 1, 0}, Engine::Camera::main(*world)->transform().rotation());
    label.transform().SetLocalScale(Engine::Vector3::one());
    const auto bounds = world->GetSystem<Engine::EventSystem>().ScreenBounds(*label.GetComponent<Engine::RectTransform>());
    ASSERT_TRUE(bounds);
    const Engine::Vector3 centre = Engine::Camera::main(*world)->WorldToScreenPoint({0, 1, 0});
    EXPECT_TRUE(bounds->Contains({centre.x, centre.y}));
}

// Labels over the world read upright at the camera's angle: every world canvas
// of the scene without a button turns to face the way the camera faces, the
// floating reward texts wherever they rise too; no world text takes a tap.
TEST(KitSceneBuilderTest, EveryWorldLabelOfTheSceneFacesTheWayTheCameraFaces) {
    auto world = TestSupport::LaunchRestaurant();
    const Engine::Transform& camera = Engine::Camera::main(*world)->transform();
    Engine::GameObject* reward = ObjectPooling::Instance->SpawnFromPool("RewardCountText", {3, 1, 2}, Engine::Quaternion::identity());
    ASSERT_NE(reward, nullptr);
    world->StepFrame();
    int shown = 0;
    for (Engine::Canvas* canvas : world->FindObjectsOfType<Engine::Canvas>(true)) {
        if (canvas->renderMode() != Engine::RenderMode::WorldSpace) continue;
        SCOPED_TRACE(canvas->gameObject().name());
        for (const Engine::Text* text : canvas->GetComponentsInChildren<Engine::Text>(true)) EXPECT_FALSE(text->raycastTarget());
        const bool buttons = !canvas->GetComponentsInChildren<Engine::Button>(true).empty();
        EXPECT_EQ(canvas->GetComponent<Billboard>() != nullptr, !buttons);
        if (buttons || !canvas->gameObject().activeInHierarchy()) continue;
        ++shown;
        EXPECT_NEAR(Engine::Vector3::Dot(canvas->transform().forward(), camera.forward()), 1.0f, 1e-4f);
        EXPECT_NEAR(Engine::Vector3::Dot(canvas->transform().up(), camera.up()), 1.0f, 1e-4f);
    }
    EXPECT_GT(shown, 1) << "the reward text and the scene's own labels";
    // Grown by the kit's scale, from the template to each copy of it.
    const auto tree = nlohmann::json::parse(std::ifstream(RestaurantScene::SceneFile(*world)));
    const float scale = tree["uiKit"].value("worldLabelScale", 1.0f);
    EXPECT_NEAR(reward->transform().lossyScale().x, scale, 1e-4f);
    // Drawn no smaller than the kit asks, which reads at the camera's widest lens.
    const float least = tree["uiKit"].value("worldTextMinPixels", 0.0f);
    EXPECT_GE(least, 12.0f);
    EXPECT_EQ(world->GetSystem<Engine::Render::ScreenRenderer>().settings().minWorldTextPixels, least);
}

// A world canvas draws its children in hierarchy order: a picture after a
// text of the same group, over its middle, hides it (a countdown's bar once
// covered its time). Inactive ones too, since each shows at some point of
// play; a picture in another group (an error icon in place of a hidden
// countdown) is not shown with the text.
TEST(KitSceneBuilderTest, NoWorldCanvasDrawsAPictureOverTheMiddleOfAnEarlierText) {
    auto world = TestSupport::LaunchRestaurant();
    int texts = 0;
    for (Engine::Canvas* canvas : world->FindObjectsOfType<Engine::Canvas>(true)) {
        if (canvas->renderMode() != Engine::RenderMode::WorldSpace) continue;
        const Engine::Transform& plane = canvas->transform();
        // The element's rectangle in the canvas's own plane.
        const auto onCanvas = [&plane](const Engine::Component& element) {
            const auto corners = element.GetComponent<Engine::RectTransform>()->GetWorldCorners();
            const Engine::Vector3 a = plane.InverseTransformPoint(corners[0]), c = plane.InverseTransformPoint(corners[2]);
            return Engine::Rect::MinMaxRect(std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
        };
        std::vector<const Engine::Text*> before;
        for (const Engine::Graphic* graphic : canvas->GetComponentsInChildren<Engine::Graphic>(true)) {
            if (const auto* text = dynamic_cast<const Engine::Text*>(graphic)) {
                before.push_back(text);
                ++texts;
                continue;
            }
            const auto* image = dynamic_cast<const Engine::Image*>(graphic);
            if (image == nullptr) continue;
            const Engine::Rect covers = onCanvas(*image);
            for (const Engine::Text* text : before)
                EXPECT_FALSE(text->transform().parent() == image->transform().parent() &&
                             covers.Contains(onCanvas(*text).center()))
                    << Engine::ScreenDump::IdOf(image->gameObject()) << " over " << Engine::ScreenDump::IdOf(text->gameObject());
        }
    }
    EXPECT_GT(texts, 10);
}

TEST(KitSceneBuilderTest, ABrokenSectionIsReportedAndTheOthersAreStillBuilt) {
    const auto folder = Engine::Testing::MakeTemporaryFolder("kit-scene");
    Engine::Json::Tree tree;
    const auto text = Engine::FileUtility::ReadText(std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data" / "scenes" /
                                                    "restaurant.json");
    ASSERT_TRUE(text);
    ASSERT_TRUE(Engine::Json::Parse(text.value, tree));
    tree.erase("camera");
    tree["effects"]["cashEffect"] = "not an effect";
    tree["uiKit"]["worldLabelScale"] = -2.0;
    // A pool table with a repeated tag and an empty ring.
    tree["pools"]["ringPools"].push_back({{"tag", "rating"}, {"prefab", "RatingLabel"}, {"size", 4}});
    tree["pools"]["ringPools"].push_back({{"tag", "Sparkle"}, {"prefab", "MoneyBurst"}, {"size", 0}});
    const auto file = folder / "restaurant.json";
    ASSERT_TRUE(Engine::FileUtility::WriteText(file, Engine::Json::Dump(tree)).Ok());

    Engine::Testing::LogCapture log;
    {
        Engine::Testing::TestWorld world;
        world.RegisterScene(1, "Kit", [&](Engine::Scene& scene) { KitSceneBuilder::Build(scene, file); });
        world.LoadScene(1);
        world.StepFrame();
        EXPECT_EQ(CameraMover::Instance(), nullptr);
        EXPECT_EQ(UIParticleEffectsManager::Instance(), nullptr);
        ASSERT_NE(ObjectPooling::Instance, nullptr);
        EXPECT_EQ(ObjectPooling::Instance->poolDictionary.at("rating").objects.size(), 10u);
        EXPECT_EQ(ObjectPooling::Instance->poolDictionary.at("Sparkle").objects.size(), 1u);
    }
    EXPECT_TRUE(log.Contains("no camera section"));
    EXPECT_TRUE(log.Contains("effects does not read"));
    EXPECT_TRUE(log.Contains("rating is set up twice"));
    EXPECT_TRUE(log.Contains("Sparkle has size 0"));
    EXPECT_TRUE(log.Contains("worldLabelScale must be a positive number"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Game
