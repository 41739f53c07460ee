#pragma once
// One application install for the configuration tools' tests: a packaged
// resources folder, a persistent folder and a prefs file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/testing/TemporaryFolder.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/ConfigTools.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ReflectionUtility.h"

namespace ConfigToolsTesting {

namespace fs = std::filesystem;
using Lumora::Config::Config;
using Lumora::Config::ConfigTools;

class ANode : public Lumora::Config::ConfigNode {
public:
    std::string_view Key() const override { return "a"; }
    int x = -1;
    int y = -1;
    int z = 7;  // not in the packaged file
    ENGINE_FIELDS(ANode, x, y, z)
    LUMORA_FIELDS_BASE(ANode, ConfigNode)
};

class BNode : public Lumora::Config::ConfigNode {
public:
    std::string_view Key() const override { return "b"; }
    int k = 3;
    ENGINE_FIELDS(BNode, k)
    LUMORA_FIELDS_BASE(BNode, ConfigNode)
};

inline constexpr const char* kPackaged = R"({"a":{"x":0,"y":0},"servicesFacade":{"waitForRemoteConfig":false}})";
inline constexpr const char* kP1 = R"({"a":{"x":1}})";
inline constexpr const char* kP2 = R"({"a":{"y":2}})";

inline std::string Leaf(const Config& config, std::string_view path) {
    auto leaf = config.GetProperty(path);
    return leaf ? leaf->Value() : "<absent>";
}

// One application install: a packaged resources folder, a persistent folder
// and a prefs file. Launch() is a fresh start of the process on them.
class ConfigToolsFixture : public ::testing::Test {
protected:
    // Before the tools that read with it.
    Lumora::Utility::ReflectionUtility types;

    void SetUp() override {
        root = Engine::Testing::MakeTemporaryFolder("config-tools");
        resources = std::make_unique<Engine::Resources>(root / "resources");
        Engine::ApplicationPaths paths;
        paths.SetPersistentDataPath(root / "persistent");
        Lumora::Host::Application::CacheRuntimeValues(paths);
        Package(kPackaged);
    }
    void TearDown() override {
        tools.reset();
        prefs.reset();
        Lumora::Host::Application::CacheRuntimeValues(Engine::ApplicationPaths{});
        fs::remove_all(root);
    }

    void Package(const std::string& text) {
        packagedText = text;
        Lumora::Utility::FileUtility::WriteTextFile((root / "resources/Core/config.json").string(), text,
                                                    Lumora::Utility::TargetDirectory::Global);
    }
    // A fresh process: new prefs object on the same file, new tools, configuration loaded.
    std::shared_ptr<Config> Launch(std::string buildHash) {
        tools.reset();
        prefs.reset();
        prefs = Engine::Prefs::OpenFile(root / "persistent/prefs.db");
        tools = std::make_unique<ConfigTools>(*resources, *prefs, std::move(buildHash), types);
        return tools->LoadConfig();
    }
    std::shared_ptr<Config> Launch() { return Launch(Lumora::Utility::CryptographyUtility::MD5(packagedText)); }

    // What an older build left behind: both patch files and the keys, as it wrote them.
    void StoreAsOlderBuild(const std::string& patch, const std::string& counter) {
        using Lumora::Utility::FileUtility;
        using Lumora::Utility::TargetDirectory;
        FileUtility::WriteTextFile(ConfigTools::LastPatchFilename, patch, TargetDirectory::PersistentDataPath);
        FileUtility::WriteTextFile(ConfigTools::LastCounterPatchFilename, counter, TargetDirectory::PersistentDataPath);
        auto store = Engine::Prefs::OpenFile(root / "persistent/prefs.db");
        store->SetString(ConfigTools::LastPatchIdKey, Lumora::Utility::CryptographyUtility::MD5(patch));
        store->SetString(ConfigTools::PatchedConfigHashKey, Lumora::Utility::CryptographyUtility::MD5(packagedText));
        store->Flush();
    }

    bool Stored(std::string_view name) const { return fs::exists(root / "persistent" / name); }
    std::string StoredText(std::string_view name) const {
        return Lumora::Utility::FileUtility::ReadTextFile(name, Lumora::Utility::TargetDirectory::PersistentDataPath)
            .value_or("<absent>");
    }

    fs::path root;
    std::string packagedText;
    std::unique_ptr<Engine::Resources> resources;
    std::unique_ptr<Engine::Prefs> prefs;
    std::unique_ptr<ConfigTools> tools;
};

}  // namespace ConfigToolsTesting
