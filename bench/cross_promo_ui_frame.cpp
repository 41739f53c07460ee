// A frame of a scene with cross-promotion in the game's own interface: the
// sample video player playing a square (a clip of an hour, so no video ends
// inside the measured frames) and an icon overlay of four icons shown, against
// the same framework with an empty scene: the extra time per frame and the
// heap allocations per steady frame (goal 0).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/docui/DocumentLayout.h"
#include "engine/docui/PanelSettings.h"
#include "engine/docui/UiDocument.h"
#include "engine/log/Log.h"
#include "engine/render/FrameImage.h"
#include "engine/render/PngWriter.h"
#include "engine/storage/FileUtility.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/extras/advertising_id/AdvertisingIdTypes.h"
#include "framework/modules/application_metadata/ApplicationMetadataTypes.h"
#include "framework/modules/assets/AssetsTypes.h"
#include "framework/modules/consent/ConsentTypes.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/CrossPromotionTypes.h"
#include "framework/modules/cross_promotion_interface/CrossPromotionInterfaceTypes.h"
#include "framework/modules/engine_host/EngineHostTypes.h"
#include "framework/modules/foundation/FoundationTypes.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorTypes.h"
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIconsUiOverlay.h"
#include "framework/modules/cross_promotion/samples/NativeAdVideoPlayer.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"

namespace {

namespace fs = std::filesystem;
using namespace Lumora::CrossPromo;

// The benchmarks time UiFrameBench::Step, one world step at a fixed 60 frames a second plus the
// callbacks waiting for the main thread. Both variants share the same set-up and warm-up, so the
// difference between their figures is the cost of the player and the overlay. With the interface
// on, Fill writes the media files and hands the ads to the service's controllers, then Build
// creates the components that show them and activates the scene last. RunUiFrame checks that both
// are showing before and after the measured frames.
constexpr float kUiBenchFrame = 1.0f / 60.0f;

// A clip's "ftyp" and "moov"/"mvhd" boxes: an hour long.
std::string UiBenchClip() {
    std::string mp4;
    // Appends the highest byte first, the order MP4 uses: 24 becomes 00 00 00 18.
    auto u32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) mp4 += static_cast<char>((v >> shift) & 0xff);
    };
    // A box's size includes its own header: 4 for the size, 4 for the type, 4 for the major brand,
    // 4 for the minor version and 8 for two compatible brands make 24.
    u32(24);
    mp4 += "ftypisom";
    u32(0x200);
    mp4 += "isommp41";
    // The outer box holds nothing but the movie header, so its size is its own 8 header bytes plus
    // the 108 of the inner box. A change to the inner fields has to be carried into both sizes.
    u32(8 + 108);
    mp4 += "moov";
    // 8 header bytes and 100 of fields: five words up to the duration (20), rate (4), volume (2),
    // reserved (10), matrix (36), predefined (24) and next track id (4).
    u32(108);
    mp4 += "mvhd";
    u32(0);
    u32(0);
    u32(0);
    // The time scale, in units per second. The duration that follows is counted in these units, so
    // 3,600,000 / 1000 gives 3600 seconds.
    u32(1000);
    u32(3600 * 1000);
    // Playback rate 1.0 in 16.16 fixed point.
    u32(0x00010000);
    // The length is passed because the second byte is zero; built from the bare literal, the
    // string would end after one byte. The pair is volume 1.0 in 8.8 fixed point.
    mp4 += std::string("\x01\x00", 2);
    mp4 += std::string(10, '\0');
    // The identity matrix. Its last entry is 1.0 in 2.30 fixed point, which is why it differs from
    // the other two ones on the diagonal.
    for (std::uint32_t m : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) u32(m);
    mp4 += std::string(24, '\0');
    u32(2);
    return mp4;
}

// Encodes a 4 by 4 image of one colour. The bytes are copied by range into a string, which keeps
// zero bytes and lets Fill write picture and clip through the same call.
std::string UiBenchPicture() {
    Engine::Render::FrameImage image;
    image.Resize(4, 4);
    image.Clear({0.2f, 0.6f, 0.9f, 1.0f});
    std::vector<std::uint8_t> bytes;
    Engine::Render::PngWriter::Encode(image, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// The framework set up on a world; with `withUi` the player and the overlay, both showing.
struct UiFrameBench {
    // Everything up to Build is the same for both variants, so the empty scene is a fair baseline.
    // The config must be on disk before Core::SetUp, which is also given the hash of the same
    // text.
    explicit UiFrameBench(bool withUi) {
        Engine::Log::SetConsoleEnabled(false);
        world.paths().RedirectTo(root);
        Lumora::Utility::ThreadUtility::SetMainThreadId();
        Lumora::Host::Application::CacheRuntimeValues(world.paths());
        auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
        // The framework's modules the cross-promotion service needs, without the ad layer, whose
        // background prepares would allocate in both frames alike and blur the figures.
        Lumora::RegisterFoundationTypes(*types);
        Lumora::RegisterServicesFacadeTypes(*types);
        Lumora::RegisterLoggerConfiguratorTypes(*types);
        Lumora::RegisterEngineHostTypes(*types);
        Lumora::RegisterAssetsTypes(*types);
        Lumora::RegisterApplicationMetadataTypes(*types);
        Lumora::RegisterConsentTypes(*types);
        Lumora::RegisterAdvertisingIdTypes(*types);
        Lumora::RegisterCrossPromotionInterfaceTypes(*types);
        Lumora::RegisterCrossPromotionTypes(*types);
        // Two raw literals joined into one JSON object. The comma inside the long second key
        // belongs to the key and does not separate entries. The ads themselves come later, from
        // Fill.
        const std::string config =
            R"({"diagnostics":{"throwExceptions":"false"},"CrossPromo":{"prepareQueuesOnInit":false},)"
            R"("Lumora.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode, Lumora.LoggerConfigurator":)"
            R"({"releaseBuildFilterSettings":{"typeFilter":1}}})";
        Lumora::Utility::FileUtility::WriteTextFile((root / "resources/Core/config.json").string(), config,
                                                    Lumora::Utility::TargetDirectory::Global);
        Core::SetUp({&world, types, root / "resources", Lumora::Utility::CryptographyUtility::MD5(config)});
        if (withUi) Build();
        // 120 frames of 1/60 s are two simulated seconds, in which the components start and
        // buffers can reach their sizes before anything is measured.
        for (int i = 0; i < 120; ++i) Step();
    }
    // The step between destroying the scene and tearing down Core lets clean-up left for the next
    // frame run while the services still exist. Without the interface there is no scene to
    // destroy, but the step runs all the same.
    ~UiFrameBench() {
        if (scene != nullptr) world.Destroy(*scene);
        world.Step(kUiBenchFrame);
        Core::TearDown();
        Lumora::Utility::ThreadUtility::Reset();
        fs::remove_all(root);
    }

    // Callbacks run after the world has stepped, so what they change is seen by the world in the
    // following frame.
    void Step() {
        world.Step(kUiBenchFrame);
        Lumora::Utility::ThreadUtility::InvokeAwaitingCallbacks();
    }

    // Writes eight files, a clip and a picture for each of four apps, and builds one entry for
    // each. Needs Core to be set up, since the controllers come from its service.
    void Fill() {
        auto service = Core::GetService<CrossPromoService>();
        const std::string clip = UiBenchClip(), picture = UiBenchPicture();
        std::vector<WaterfallEntry> squares, icons;
        for (int i = 0; i < 4; ++i) {
            // Walks pointers to the two vectors, so push_back reaches the originals and comparing
            // addresses tells which kind of ad is being built.
            for (auto* list : {&squares, &icons}) {
                const bool isSquare = list == &squares;
                const std::string app = "com.example.app" + std::to_string(i);
                // The extension keeps the two files of one app apart, for example
                // com.example.app0.mp4 and com.example.app0.png.
                const fs::path file = root / (app + (isSquare ? ".mp4" : ".png"));
                Engine::FileUtility::WriteText(file, isSquare ? clip : picture);
                auto asset = std::make_shared<Asset>("https://cdn.example/" + file.filename().string());
                // Points the asset at the file just written, so the ad has its media locally and
                // does not depend on the made-up URL.
                asset->SetLocalUri(file.string());
                WaterfallEntry entry;
                entry.internalId = app;
                entry.displayName = "App " + std::to_string(i);
                entry.targetPlacement = "default";
                entry.creativeId = "cr" + std::to_string(i);
                entry.bundleId = app;
                entry.contents = std::vector<Content>{Content(nullptr, asset)};
                list->push_back(std::move(entry));
            }
        }
        service->GetAdUnitController(AdUnit::EmbeddedSquare).SetWaterfallsData(squares);
        service->GetAdUnitController(AdUnit::InteractiveIcon).SetWaterfallsData(icons);
    }

    void Build() {
        Fill();
        auto& events = world.GetSystem<Engine::EventSystem>();
        scene = &world.CreateGameObject("Scene");
        // Kept inactive while objects and components are added, so none of them starts before its
        // references and settings are in place.
        scene->SetActive(false);
        auto& canvas = world.CreateGameObject("Canvas", &scene->transform());
        canvas.SetLayer(Engine::kUiLayer);
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>().FitScreen(events.screenSize());
        auto& square = world.CreateGameObject("Square", &canvas.transform());
        square.SetLayer(Engine::kUiLayer);
        square.AddComponent<Engine::RectTransform>().SetSizeDelta({400.0f, 400.0f});
        auto& image = square.AddComponent<Engine::RawImage>();
        image.SetEnabled(false);
        player = &square.AddComponent<Samples::NativeAdVideoPlayer>();
        player->rawImage = &image;

        std::string error;
        // The row has four elements of class "icon", one for each ad that Showing expects.
        // Changing their number means changing that check and the entries made in Fill.
        auto layout = Engine::DocUi::DocumentLayout::Parse(
            R"({"elements": [{"kind": "Lumora.CrossPromo.InteractiveIconsUI.SafeArea", "children": [
                {"style": {"flexDirection": "row"}, "children": [
                    {"classes": ["icon"]}, {"classes": ["icon"]}, {"classes": ["icon"]}, {"classes": ["icon"]}]}]}]})",
            error);
        auto& icons = world.CreateGameObject("Icons", &scene->transform());
        auto& document = icons.AddComponent<Engine::DocUi::UiDocument>();
        document.SetPanelSettings(std::make_shared<Engine::DocUi::PanelSettings>());
        document.SetVisualTreeAsset(layout);
        overlay = &icons.AddComponent<InteractiveIconsUI::InteractiveIconsUiOverlay>();
        overlay->overrideIconSizeInLayout = true;
        // Set while the scene is still inactive, because a flag that acts on start has to be there
        // before the overlay starts.
        overlay->showIconsOnStart = true;
        // The canvas, the player and the overlay come alive together here, after Fill has already
        // given the controllers their ads.
        scene->SetActive(true);
    }

    // Testing the player for null also covers the overlay, since Build sets both. Without the
    // interface this is false and no pointer is followed.
    bool Showing() const { return player != nullptr && player->isShowingAd() && overlay->IsShown() && overlay->ads().size() == 4; }

    fs::path root = fs::temp_directory_path() / ("bench-cross-promo-ui-" + std::to_string(::getpid()));
    // With a fake clock, time moves by the steps and not by how long the machine takes over them.
    Engine::World world{std::make_unique<Engine::FakeClock>()};
    // These three point at objects owned by the world and stay null in the empty-scene variant.
    Engine::GameObject* scene = nullptr;
    Samples::NativeAdVideoPlayer* player = nullptr;
    InteractiveIconsUI::InteractiveIconsUiOverlay* overlay = nullptr;
};

void RunUiFrame(benchmark::State& state, bool withUi) {
    UiFrameBench bench(withUi);
    // Stops before recording starts, so a scene that failed to come up is reported as an error and
    // not as a cheap frame.
    if (withUi && !bench.Showing()) {
        state.SkipWithError("the square or the overlay is not showing");
        return;
    }
    Bench::StartRecordingAllocationStacks();
    const long long before = Bench::AllocationCount();
    for (auto _ : state) bench.Step();
    Bench::PrintAllocationStacks();
    state.counters["allocations/frame"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                             static_cast<double>(state.iterations()));
    // Checked again because a player or overlay that stopped partway would make the average frame
    // look cheaper than it is.
    if (withUi && !bench.Showing()) state.SkipWithError("stopped showing while measured");
}

void BM_EmptySceneFrame(benchmark::State& state) { RunUiFrame(state, false); }
void BM_SquareAndIconOverlayFrame(benchmark::State& state) { RunUiFrame(state, true); }

BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SquareAndIconOverlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
