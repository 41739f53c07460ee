/*
 * Finds a file under a root folder by a relative name, with or without its extension, and reads it
 * as text or bytes. Both loaders go through Find, which searches one folder without descending
 * into subfolders. A refused name, a missing file and a failed read all give an empty optional,
 * but a missing file is not logged.
 */
#include "engine/storage/Resources.h"

#include "engine/log/Log.h"
#include "engine/storage/FileUtility.h"

#include <algorithm>
#include <system_error>

namespace Engine {
namespace {

// The empty test must come first, as front() and back() need a character. Dots are refused only as
// whole parts: "ui/../x" fails, "ui/a..b" passes.
bool IsPlainRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::filesystem::path path(name);
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".." || part == "."; });
}

}  // namespace

bool Resources::IsPlainName(std::string_view name) { return IsPlainRelativeName(name); }

std::optional<std::filesystem::path> Resources::Find(std::string_view name) const {
    if (!IsPlainRelativeName(name)) {
        Log::Error("Resources: refused the name \"" + std::string(name) + "\" (not a plain relative name)");
        return std::nullopt;
    }
    std::filesystem::path wanted(name);
    const auto folder = root_ / wanted.parent_path();
    const auto stem = wanted.filename().string();
    std::optional<std::filesystem::path> found;
    std::error_code ec;
    // With the error_code overloads a missing folder throws nothing: the loop does not run and the
    // result is empty.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        const auto& candidate = it->path();
        // "ui/icon" matches both icon.png and icon.json by stem, and the smaller path, icon.json,
        // wins below. "ui/icon.png" matches by full file name.
        if (candidate.stem().string() != stem && candidate.filename().string() != stem) continue;
        if (!found || candidate < *found) found = candidate;  // the same file whatever the listing order
    }
    return found;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    auto path = Find(name);
    if (!path) return std::nullopt;
    auto text = FileUtility::ReadText(*path);
    if (!text) {
        Log::Error("Resources: " + text.status.message);
        return std::nullopt;
    }
    // The value is a member of a local, which a plain return would copy.
    return std::move(text.value);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view name) const {
    auto path = Find(name);
    if (!path) return std::nullopt;
    auto bytes = FileUtility::ReadBytes(*path);
    if (!bytes) {
        Log::Error("Resources: " + bytes.status.message);
        return std::nullopt;
    }
    return std::move(bytes.value);
}

}  // namespace Engine
