#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Packaged resources: files under one folder (data/resources), loaded by a
// name without extension ("Core/config" finds Core/config.json).
class Resources {
public:
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    // The file a name stands for; none when it is missing or the name is not a
    // plain relative name (absolute, "..", empty: reported as an error).
    std::optional<std::filesystem::path> Find(std::string_view name) const;
    std::optional<std::string> LoadText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const;

    const std::filesystem::path& Root() const { return root_; }
    // Whether Find would take the name at all (not empty, absolute or "..").
    static bool IsPlainName(std::string_view name);

private:
    std::filesystem::path root_;
};

}  // namespace Engine
