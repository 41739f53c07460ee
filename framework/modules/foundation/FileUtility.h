#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/FileUtility.h"
#include "framework/modules/foundation/TargetDirectory.h"

namespace Lumora::Utility {

// An input-output failure that is not one of the expected kinds (missing,
// refused, busy, out of memory, disk full): it reaches the caller.
class IOException : public std::runtime_error {
public:
    IOException(const std::string& message, std::uint32_t hResult) : std::runtime_error(message), hResult_(hResult) {}
    std::uint32_t HResult() const { return hResult_; }

private:
    std::uint32_t hResult_;
};

// The framework's file access by a path relative to one of the application
// folders. Expected failures are swallowed (reads answer nothing, tests
// false, changes false); anything else throws IOException. Changes report
// whether they took place. The streaming assets are read-only.
class FileUtility {
public:
    static constexpr std::string_view FileProtocol = "file://";
    static constexpr std::string_view DirectorySeparatorString = "/";

    // Against the application paths cached at start-up (Lumora::Host::Application).
    // Throws std::out_of_range naming "targetDirectory" for an unknown folder.
    static std::string GetGlobalPathToFile(std::string_view relativeFilePath, TargetDirectory targetDirectory);

    static bool FileExists(std::string_view relativePath, TargetDirectory target);
    static bool DirectoryExists(std::string_view relativeDirectory, TargetDirectory target);
    static std::optional<std::vector<std::uint8_t>> ReadBinaryFile(std::string_view relativePath, TargetDirectory target);
    static std::optional<std::string> ReadTextFile(std::string_view relativePath, TargetDirectory target);

    static bool WriteBinaryFile(std::string_view relativePath, std::span<const std::uint8_t> data, TargetDirectory target);
    static bool WriteTextFile(std::string_view relativePath, std::string_view data, TargetDirectory target);
    // The write runs on a thread of its own; `callback` runs there with the outcome.
    static void WriteBinaryFileAsync(std::string_view relativePath, std::vector<std::uint8_t> data,
                                     TargetDirectory target, std::function<void(bool)> callback);
    static void WriteTextFileAsync(std::string_view relativePath, std::string_view data, TargetDirectory target,
                                   std::function<void(bool)> callback);

    static bool CreateDirectory(std::string_view relativePath, TargetDirectory target);
    static bool DeleteFile(std::string_view relativePath, TargetDirectory target);
    static bool DeleteDirectory(std::string_view relativePath, TargetDirectory target);
    // Refuses an occupied destination with an error log.
    static bool MoveFile(std::string_view oldRelativePath, std::string_view newRelativePath, TargetDirectory target);

    static std::string CombinePath(std::initializer_list<std::string_view> paths);
    static std::string FixPathFileProtocol(std::string_view filePath);

    static std::uint32_t GetHResultFromErrorCode(std::uint32_t code) { return code | 0x80070000u; }
    static std::uint32_t GetErrorCodeFromHresult(std::uint32_t hResult) { return hResult ^ 0x80070000u; }
    static std::uint32_t HResultOf(Engine::FileError error);

    // The classification rule: true for a swallowed failure; throws for the rest.
    static bool Swallow(const Engine::FileStatus& status);
};

}  // namespace Lumora::Utility
