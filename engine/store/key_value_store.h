#pragma once
// The player's key-value store: ints, floats and strings kept in memory and committed to
// SQLite by Save() in one transaction, so a killed process keeps the last saved values.
// Each key holds one type: a getter returns its default when the key is missing or was stored
// as another type (a float read with GetInt gives the default, not a truncated number), and a
// setter of another type replaces the value and its type. Changes not yet saved are dropped
// when the store is closed or reopened.
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (creating if absent) the store file. A file that is not a readable store is
    // renamed aside to "<path>.damaged-<n>" (never deleted), the reason is logged and kept in
    // LastProblem(), and an empty store is started. Returns false only when no file can be
    // used at all; the store then still works in memory.
    bool Open(const std::string& path);
    // An in-memory store with no file (tests, headless runs without --save).
    void OpenInMemory();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits every change since the last save in one transaction. Returns false (and logs)
    // when the write failed; the values stay in memory and are retried by the next Save.
    // A store without a file (in memory, or no usable file at Open) has nothing to write and
    // returns true.
    bool Save();

    const std::string& Path() const { return path_; }
    // Empty when the last Open went cleanly; otherwise what was wrong with the file.
    const std::string& LastProblem() const { return lastProblem_; }
    // Empty while saves go through; after a failed Save, why it failed (cleared by the next
    // Save that writes), so the game can tell the player.
    const std::string& SaveProblem() const { return saveProblem_; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Database;

    // Opens path_ (creating it when absent) and loads its values. Returns empty when the file
    // is a usable store; otherwise why not, with *inUse set when another process holds it.
    std::string LoadFile(bool* inUse);
    bool MoveAside(const std::string& reason);

    std::map<std::string, Value> values_;
    std::string saveProblem_;
    std::map<std::string, bool> dirty_;  // key -> true when set, false when deleted
    bool clearAll_ = false;
    std::string path_;
    std::string lastProblem_;
    std::unique_ptr<Database> db_;
};

}  // namespace engine
