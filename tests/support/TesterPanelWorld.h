/*
 * Gives panel tests a started framework, a place to draw into and helpers to read back what was
 * drawn. A test calls StartPackaged first, takes names from PanelTypes, turns one into an object
 * with CreatePanel and passes it to Fill. The foldout that comes back is then inspected with
 * Texts, TextOf and Child. The started flag links start and end: TearDown quits the framework only
 * when StartPackaged got as far as setting it.
 */
#pragma once
// The framework started from the packaged configuration (simulated providers
// on) in a test world, a document root of that world, and the tool panels as
// the overlay will find them: by the registry, created without arguments,
// filled through an element factory into the root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SourceDir.h"

#include "engine/docui/Documents.h"
#include "engine/docui/Foldout.h"
#include "engine/docui/Label.h"
#include "engine/docui/TreeDump.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "framework/ConfigHash.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"
#include "platform/android/StandIns.h"
#include "platform/java/JavaBridge.h"
#include "tests/support/ReadFile.h"
#include "framework/modules/tester_gui/ElementFactory.h"
#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"
#include "tests/support/FrameworkStart.h"

namespace TestSupport {

// Nothing starts in the constructor or in a SetUp, so each test can pick its own types, config
// patch and files before the framework runs.
class TesterPanelWorld : public ::testing::Test {
protected:
    using Element = std::shared_ptr<Engine::DocUi::VisualElement>;

    // GoogleTest runs this after a failed assertion in the test body too. The framework quits
    // while Core is still up; the three static resets after it run even if nothing was started, so
    // the next test in the process does not inherit their state.
    void TearDown() override {
        if (started) Lumora::FrameworkBoot::Quit(world);
        Core::TearDown();
        Lumora::Exceptions::Deinitialize();
        Lumora::Utility::ThreadUtility::Reset();
    }

    using TypesHook = std::function<void(Lumora::Utility::ReflectionUtility&)>;
    using ConfigPatch = std::function<void(nlohmann::json&)>;

    // As the engine's hook starts the framework, with the test's own types
    // registered after the framework's, the packaged configuration patched
    // and resource files added (path under the resources, text).
    void StartPackaged(const TypesHook& extraTypes = {}, const ConfigPatch& patch = {},
                       const std::map<std::string, std::string>& files = {}) {
        const std::filesystem::path packaged = std::filesystem::path(RESTAURANT_SOURCE_DIR) / "data/resources";
        // With only extra types given, the other branch still runs, but on the packaged folder and
        // the built-in hash; the copy is made only for a patch or added files.
        if (!extraTypes && !patch && files.empty()) {
            TestSupport::StartPackagedFramework(world);
        } else {
            std::filesystem::path resources = packaged;
            std::string hash = Lumora::Data::Config::ConfigHash::HashValue;
            if (patch || !files.empty()) {
                auto config = nlohmann::json::parse(TestSupport::ReadFile(packaged / "Core/config.json"));
                if (patch) patch(config);
                resources = world.temporaryRoot() / "resources";
                std::filesystem::create_directories(resources / "Core");
                // Overwriting lets the copy go into a folder that may already hold files. It has
                // to come before the writes below, or the packaged files would replace the patched
                // ones.
                std::filesystem::copy(packaged, resources,
                                      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
                const std::string text = config.dump();
                std::ofstream(resources / "Core/config.json", std::ios::binary) << text;
                // The hash is taken from the very string written to disk. Even without a patch the
                // config has been parsed and dumped again, so its bytes may differ from the
                // packaged file and the built-in hash can't be relied on.
                hash = Lumora::Utility::CryptographyUtility::MD5(text);
                // Each stream is a temporary that closes at the end of its statement, so the
                // content is on file before Core::SetUp. A stream creates no folders: the parent
                // of each path must exist in the copied resources.
                for (const auto& [path, content] : files) std::ofstream(resources / path, std::ios::binary) << content;
            }
            Lumora::Metadata::SystemLocaleProvider::Initialize(world.device());
            Lumora::Host::Application::CacheRuntimeValues(world.paths());
            Lumora::Utility::ThreadUtility::SetMainThreadId();
            Platform::Android::RegisterStandIns(world.GetSystem<Platform::Java::JavaBridge>());
            auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
            Lumora::RegisterFrameworkTypes(*types);
            // Must run before Core::SetUp, which takes the registry by move and leaves this
            // pointer empty.
            if (extraTypes) extraTypes(*types);
            Core::SetUp({&world, std::move(types), resources, hash});
            TestSupport::SettleFrameworkStart(world);
        }
        // Set before the assertion, so a start that fails the check is still quit in TearDown. The
        // assertion itself leaves only this method, not the calling test.
        started = true;
        ASSERT_TRUE(Core::IsInitialized());
    }

    // The registered tool panels, by full name.
    std::vector<std::string> PanelTypes() const {
        std::vector<std::string> names;
        const auto* types = Core::Types();
        const auto* contract = types ? types->GetType(Lumora::TesterGUI::ITesterGUIFoldout::TypeName) : nullptr;
        if (contract == nullptr) return names;
        for (const auto* type : types->GetInheritingTypes(*contract)) names.push_back(type->fullName);
        return names;
    }
    // Uses the registry without a check, so the framework must have been started.
    std::shared_ptr<Lumora::TesterGUI::ITesterGUIFoldout> CreatePanel(const std::string& fullName) const {
        return Core::Types()->CreateInstance<Lumora::TesterGUI::ITesterGUIFoldout>(fullName);
    }
    // Fills the panel into a new foldout under the document root, as a tool panel's own factory would.
    std::shared_ptr<Engine::DocUi::Foldout> Fill(Lumora::TesterGUI::ITesterGUIFoldout& panel) {
        auto foldout = std::make_shared<Engine::DocUi::Foldout>(panel.Name());
        root->Add(foldout);
        // The member keeps only the latest factory; filling a second panel replaces the first
        // one's.
        factory = std::make_shared<Lumora::TesterGUI::ElementFactory>(foldout, panel.Name(), foldout);
        panel.FillContent(factory);
        return foldout;
    }

    // The texts of an element's content children (a label's text, a button's, a foldout's title).
    static std::vector<std::string> Texts(const Engine::DocUi::VisualElement& element) {
        std::vector<std::string> texts;
        for (const auto& child : element.Children()) texts.push_back(TextOf(*child));
        return texts;
    }
    static std::string TextOf(const Engine::DocUi::VisualElement& element) {
        if (auto* label = dynamic_cast<const Engine::DocUi::Label*>(&element)) return label->text;
        if (auto* button = dynamic_cast<const Engine::DocUi::Button*>(&element)) return button->text;
        if (auto* foldout = dynamic_cast<const Engine::DocUi::Foldout*>(&element)) return foldout->text();
        if (auto* toggle = dynamic_cast<const Engine::DocUi::Toggle*>(&element)) return toggle->label;
        // Elements of other kinds yield their type name, so Texts keeps one entry per child and
        // positions match.
        return std::string(element.TypeName());
    }
    // Looks at direct children only and returns a pointer the tree still owns, or null. The count
    // drops only on a child matching both type and text: with nth = 1 the first match compares 1
    // with 0 and lowers it, the second finds 0 and is returned.
    template <class E>
    static E* Child(const Engine::DocUi::VisualElement& element, const std::string& text, int nth = 0) {
        for (const auto& child : element.Children())
            if (auto* typed = dynamic_cast<E*>(child.get()); typed != nullptr && TextOf(*child) == text && nth-- == 0)
                return typed;
        return nullptr;
    }

    // Declared before the world, so the capture exists while the world is built and outlives it.
    Engine::Testing::LogCapture log;
    Engine::Testing::TestWorld world;
    // Its initialiser uses the world, which therefore has to stay declared above it.
    Element root = world.GetSystem<Engine::DocUi::Documents>().CreateRoot("overlay");
    std::shared_ptr<Lumora::TesterGUI::ElementFactory> factory;
    bool started = false;
};

}  // namespace TestSupport
