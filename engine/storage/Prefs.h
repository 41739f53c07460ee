#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace Engine {

// Key-value preference store of ints, floats and strings.
//
// Durability: Set/Delete change the value in memory at once; Save() commits
// every pending change in one SQLite transaction (WAL, synchronous=FULL), and
// the values are durable when it returns. Destroying the store (application
// quit) saves too. A process killed at any moment therefore leaves either the
// previously saved or the newly saved values, never a mix or a broken file.
//
// A store file that cannot be opened or fails its integrity check is moved
// aside as "<file>.corrupt-<n>" (kept for inspection), reported with
// Log::Error, and a fresh store is used. Main thread only.
class Prefs {
public:
    // A store that lives in memory only; Save() keeps nothing.
    static std::unique_ptr<Prefs> InMemory();
    // A store backed by an SQLite file (created with its folders when missing).
    static std::unique_ptr<Prefs> OpenFile(const std::filesystem::path& file);

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A key holding another type reads as the default, as a missing key does.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits pending changes; false (and logged) when the file refused them,
    // in which case they stay pending for the next Save.
    bool Save();

    bool IsPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& FilePath() const { return file_; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    Prefs() = default;
    bool OpenDatabase(std::string& reason);
    void CloseDatabase();
    void MoveAside(const std::string& reason);
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: deleted
    bool pendingClear_ = false;
};

}  // namespace Engine
