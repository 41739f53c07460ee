/*
 * Empties a folder tree while sparing chosen files, and records what went and what stayed.
 * RemoveAll resolves the folder and the kept paths to one canonical form, since the recursive pass
 * compares them component by component. That pass deletes whole entries where it can and descends
 * just into folders that hold a kept file.
 */
#include "engine/storage/FolderContents.h"

#include <algorithm>
#include <system_error>

namespace Engine {

namespace {

// True when `path` is one of the kept files or a folder above one.
bool HoldsKeptFile(const std::filesystem::path& path, const std::vector<std::filesystem::path>& keep) {
    for (const auto& file : keep) {
        // Whole components are compared, so /d/a is above /d/a/x but not above /d/ab/x.
        auto [end, rest] = std::mismatch(path.begin(), path.end(), file.begin(), file.end());
        if (end == path.end()) return true;
    }
    return false;
}

void RemoveFolderEntries(const std::filesystem::path& folder, const std::filesystem::path& root,
                         const std::vector<std::filesystem::path>& keep, FolderContents::Removal& result) {
    std::error_code error;
    // Gathered before anything is deleted, so the iterator never runs over a folder that is
    // changing.
    std::vector<std::filesystem::path> entries;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    if (error && result.error.empty()) result.error = folder.string() + ": " + error.message();
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries) {
        const std::string name = entry.lexically_relative(root).generic_string();
        if (!HoldsKeptFile(entry, keep)) {
            std::error_code removeError;
            std::filesystem::remove_all(entry, removeError);
            if (removeError) {
                // The loop goes on after a failure, and later ones do not overwrite the first.
                if (result.error.empty()) result.error = entry.string() + ": " + removeError.message();
            } else {
                result.removed.push_back(name);
            }
        } else if (std::filesystem::is_directory(entry, error) && !std::filesystem::is_symlink(entry, error)) {
            RemoveFolderEntries(entry, root, keep, result);
        } else {
            result.kept.push_back(name);
        }
    }
}

}  // namespace

FolderContents::Removal FolderContents::RemoveAll(const std::filesystem::path& folder,
                                                  const std::vector<std::filesystem::path>& keep) {
    Removal result;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return result;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    std::vector<std::filesystem::path> kept;
    for (const auto& file : keep) kept.push_back(std::filesystem::weakly_canonical(file, error));
    RemoveFolderEntries(root, root, kept, result);
    // The recursion adds names folder by folder, which is not string order: "a/x" is added before
    // "a-b" but sorts after it.
    std::sort(result.removed.begin(), result.removed.end());
    std::sort(result.kept.begin(), result.kept.end());
    return result;
}

}  // namespace Engine
