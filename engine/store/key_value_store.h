#pragma once
// The player's key-value store: ints, floats and strings kept in memory and committed to
// SQLite by Save() in one transaction, so a killed process keeps the last saved values.
// Each key holds one type: a getter returns its default when the key is missing or was stored
// as another type (a float read with GetInt gives the default, not a truncated number), and a
// setter of another type replaces the value and its type. Changes not yet saved are dropped
// when the store is closed or reopened.
//
// Only a damaged file (not a database, a failed integrity check, a malformed page), or one
// that is not this game's store, is ever set aside. A file that cannot be used for a passing
// reason (a full disk, no permission, a read-only disk, an I/O error, another process holding
// it) is left where it is: the store works in memory (from the file's values when it can still
// be read), says why, and tries the file again at every save. When the file opens at last, a
// key it holds wins over memory unless it is still what was read from it, so a fault never
// puts fresh values over saved progress.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (creating if absent) the store file and loads its values. A damaged file, found so
    // twice, is renamed aside to "<path>.damaged-<n>" (never deleted) and an empty store is
    // started. False when the file cannot be used now: LastProblem() and SaveProblem() say
    // why, the values live in memory, and every Save tries the file again.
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
    // True when the key holds an integer (false when it is missing or of another type).
    bool HoldsInt(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Every key, in order.
    std::vector<std::string> Keys() const;

    // Commits every change since the last save in one transaction. Returns false (and logs)
    // when the write failed, or the file still cannot be opened; the values stay in memory and
    // are retried by the next Save. A store without a file (OpenInMemory) returns true.
    bool Save();

    // Called when a file that could not be opened opens at a later Save and its values replace
    // those in memory, so whoever keeps copies of them reads them again.
    void SetReloadHandler(std::function<void()> handler) { onReload_ = std::move(handler); }

    const std::string& Path() const { return path_; }
    // Empty when the last Open went cleanly; otherwise what was wrong with the file and what
    // was done about it, for the player.
    const std::string& LastProblem() const { return lastProblem_; }
    // Empty while saves go through; while they cannot, why ("the disk is full (...)"), so the
    // game can tell the player. Cleared by the next Save that writes.
    const std::string& SaveProblem() const { return saveProblem_.empty() ? keepProblem_ : saveProblem_; }

    // Where the file lives in storage that must be told to keep it (the browser's, which its
    // platform writes back after every commit), the platform plugs this in: a callback, run
    // after each commit that wrote something.
    void SetAfterCommit(std::function<void()> afterCommit);
    // Why committed changes are not being kept although the file took them (the browser
    // refused to store them), reported by that platform; a save problem until it is cleared
    // with an empty text.
    void SetKeepProblem(std::string problem);

private:
    using Value = std::variant<int, float, std::string>;
    struct Database;
    struct Loaded;
    enum class Verdict { kUsable, kDamaged, kForeign, kFault };
    struct Opening {
        Verdict verdict = Verdict::kUsable;
        std::string reason;
    };

    // Opens path_ (creating it when absent) and reads its values into `loaded`. A snapshot
    // only reads, without locks, journals or creating anything.
    Opening LoadFile(Loaded& loaded, bool snapshot = false);
    // Brings the file into use: loaded, or set aside and started fresh when damaged. With
    // `reconnecting` (the file could not be opened before), the file's values win over memory.
    bool Attach(bool reconnecting);
    void Adopt(Loaded& loaded, bool reconnecting);
    bool MoveAside(const Opening& why);
    void Unavailable(const std::string& reason, bool reconnecting);

    std::map<std::string, Value> values_;
    std::string saveProblem_;
    std::string keepProblem_;
    std::function<void()> afterCommit_;
    std::map<std::string, bool> dirty_;  // key -> true when set, false when deleted
    bool clearAll_ = false;
    bool unavailable_ = false;  // a file is wanted but could not be opened yet
    // While unavailable: the values the file held when it could only be read, if it could.
    std::map<std::string, Value> base_;
    bool snapshotLoaded_ = false;
    std::string path_;
    std::string lastProblem_;
    std::unique_ptr<Database> db_;
    std::function<void()> onReload_;
};

}  // namespace engine
