/*
 * Keeps the scene JSON in one owned string and answers section lookups from one of two sources: a
 * member index over that string, or a parsed tree when no index could be built. Load and FromText
 * both end in FromOwnedText, which picks the source. HasSection and SectionText then try the index
 * first and turn to the tree only without it.
 */
#include "game/scene/SceneDataFile.h"

#include <fstream>

namespace Game {

std::optional<SceneDataFile> SceneDataFile::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Log::Error("Cannot open scene data " + file.string());
        return std::nullopt;
    }
    // In one read: a character iterator over the file cost as much as indexing it.
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        // Cut to what was really read, as a short read would leave zero bytes at the end.
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    return FromOwnedText(std::move(text));
}

std::optional<SceneDataFile> SceneDataFile::FromText(std::string_view text) { return FromOwnedText(std::string(text)); }

std::optional<SceneDataFile> SceneDataFile::FromOwnedText(std::string&& text) {
    SceneDataFile data;
    data.text_ = std::move(text);
    data.index_ = Engine::Json::MemberIndex::Build(data.text_);
    if (data.index_) return data;
    if (auto parsed = Engine::Json::Parse(data.text_, data.tree_); !parsed) {
        Engine::Log::Error("Scene data is not valid JSON: " + parsed.error);
        return std::nullopt;
    }
    data.text_.clear();
    return data;
}

bool SceneDataFile::HasSection(std::string_view key) const {
    if (index_) return index_->Contains(key);
    return tree_.is_object() && tree_.contains(std::string(key));
}

std::optional<std::string_view> SceneDataFile::SectionText(std::string_view key, std::string& fromTree) const {
    if (index_) return index_->Find(text_, key);
    const std::string name(key);
    if (!tree_.is_object() || !tree_.contains(name)) return std::nullopt;
    // The returned view points into the caller's string, so it holds only while that string lives
    // unchanged.
    fromTree = Engine::Json::Dump(tree_[name]);
    return fromTree;
}

}  // namespace Game
