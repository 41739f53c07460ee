#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/json/JsonText.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"

namespace Game {

// The parsed scene data file; each builder reads its own sections from it.
class SceneDataFile {
public:
    // Empty, with the reason logged, when the file cannot be read or parsed.
    static std::optional<SceneDataFile> Load(const std::filesystem::path& file);
    static std::optional<SceneDataFile> FromText(std::string_view text);

    bool HasSection(std::string_view key) const { return tree_.is_object() && tree_.contains(std::string(key)); }

    // Reads one top-level section into a record; false, logged, when it is
    // missing or does not fit, so the caller leaves that part out.
    template <class T>
    bool ReadSection(std::string_view key, T& out) const {
        const std::string name(key);
        if (!tree_.is_object() || !tree_.contains(name)) {
            Engine::Log::Error("Scene data has no " + name + " section");
            return false;
        }
        if (auto read = Engine::Json::FromJson(Engine::Json::Dump(tree_[name]), out); !read) {
            Engine::Log::Error("Scene section " + name + " does not read: " + read.error);
            return false;
        }
        return true;
    }

private:
    Engine::Json::Tree tree_;
};

}  // namespace Game
