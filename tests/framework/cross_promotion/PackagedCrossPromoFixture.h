#pragma once
// The framework as the game starts it, from a copy of the packaged resources
// whose campaign source asks the loopback server; the device's locale that the
// start records for the process is given back afterwards.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "SourceDir.h"
#include "engine/testing/TemporaryFolder.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "tests/framework/extras/usercentrics/ConsentFrameworkFixture.h"
#include "tests/support/CrossPromoServer.h"

namespace CrossPromoTesting {

class PackagedCrossPromoFixture : public ConsentTesting::ConsentFrameworkFixture {
protected:
    using ConfigPatch = std::function<void(nlohmann::ordered_json&)>;

    ~PackagedCrossPromoFixture() override {
        std::filesystem::remove_all(resources);
        Lumora::Metadata::SystemLocaleProvider::SetCultureInfo(culture);
        Lumora::Metadata::SystemLocaleProvider::SetRegionInfo(region);
    }

    // The packaged resources with the campaign source pointed at the loopback server, and the test's changes.
    void PointPackagedSourceAtServer(const ConfigPatch& patch = {}) {
        std::filesystem::copy(std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data/resources", resources,
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path file = resources / "Core/config.json";
        nlohmann::ordered_json config = nlohmann::ordered_json::parse(std::ifstream(file));
        config["CrossPromoWaterfallSourceConfigNode"]["useProductionServer"] = false;
        config["CrossPromoWaterfallSourceConfigNode"]["customServerUrl"] = server.Url();
        if (patch) patch(config);
        std::ofstream(file) << config.dump(1, '\t');
    }
    // Frames of no time until `done` holds; creative downloads are real transfers.
    bool Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            bridge().WaitUntilIdle();
            world->Step(0.0f);
            std::this_thread::yield();
        }
        return true;
    }
    std::shared_ptr<Lumora::CrossPromo::CrossPromoService> service() const {
        return Core::GetService<Lumora::CrossPromo::CrossPromoService>();
    }

    const Engine::CultureInfo culture = Lumora::Metadata::SystemLocaleProvider::CultureInfo();
    const Engine::RegionInfo region = Lumora::Metadata::SystemLocaleProvider::RegionInfo();
    Tests::CrossPromoServer server;
    std::filesystem::path resources = Engine::Testing::MakeTemporaryFolder("cross-promo-resources");
};

}  // namespace CrossPromoTesting
