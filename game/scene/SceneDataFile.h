#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonText.h"
#include "engine/json/MemberIndex.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"

namespace Game {

// The scene data file; each builder reads its own sections from it. Plain
// JSON is indexed by section, and a builder's record reads straight from
// its section's text; anything else goes through the tree parser, which
// words the error or decides how the text reads.
class SceneDataFile {
public:
    // Empty, with the reason logged, when the file cannot be read or parsed.
    static std::optional<SceneDataFile> Load(const std::filesystem::path& file);
    static std::optional<SceneDataFile> FromText(std::string_view text);

    bool HasSection(std::string_view key) const;

    // Reads one top-level section into a record; false, logged, when it is
    // missing or does not fit, so the caller leaves that part out.
    template <class T>
    bool ReadSection(std::string_view key, T& out) const {
        std::string fromTree;
        const std::optional<std::string_view> text = SectionText(key, fromTree);
        if (!text) {
            Engine::Log::Error("Scene data has no " + std::string(key) + " section");
            return false;
        }
        if (auto read = Engine::Json::FromJson(*text, out); !read) {
            Engine::Log::Error("Scene section " + std::string(key) + " does not read: " + read.error);
            return false;
        }
        return true;
    }

private:
    static std::optional<SceneDataFile> FromOwnedText(std::string&& text);
    // The section's text: a view into the file, or written into `fromTree`.
    std::optional<std::string_view> SectionText(std::string_view key, std::string& fromTree) const;

    std::string text_;
    std::optional<Engine::Json::MemberIndex> index_;
    Engine::Json::Tree tree_;
};

}  // namespace Game
