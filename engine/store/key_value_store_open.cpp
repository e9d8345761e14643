// Opening the store file: loading it, telling damage from a passing fault, setting a damaged
// file aside, and trying again at a later save when the file could not be used.
#include <climits>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/store/private_folder.h"
#include "engine/store/store_database.h"
#include "engine/store/store_fault.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Marks files written by this store, so another program's SQLite file is never taken for ours.
constexpr int kApplicationId = 0x4F524348;
// Another process holding the file is given this long before a read or save gives up.
constexpr int kBusyTimeoutMs = 250;
// SQLite keeps uncommitted or not yet checkpointed pages in these; they belong with the file.
constexpr const char* kSidecarSuffixes[] = {"-wal", "-journal", "-shm"};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Prepared() const { return stmt_ != nullptr; }
    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// SQLite's integrity report spans lines and can be long; a log line keeps its start.
std::string OneLine(std::string text) {
    constexpr size_t kMaxLength = 160;
    const std::string banner = "*** in database main ***";
    if (text.rfind(banner, 0) == 0) text.erase(0, banner.size());
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
    return text;
}

// "file:<path>?<query>" with the characters a URI gives a meaning escaped.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// A text column; SQLite gives no text for NULL (and when out of memory), read here as empty.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

bool AnyFileExists(const std::string& path) {
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-journal", "-shm"}) {
        if (fs::exists(fs::symlink_status(path + suffix, error))) return true;
    }
    return false;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::Open(const std::string& path) {
    OpenInMemory();
    path_ = path;
    return Attach(false);
}

void KeyValueStore::OpenInMemory() {
    db_.reset();
    saveProblem_.clear();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    unavailable_ = false;
    snapshotLoaded_ = false;
    base_.clear();
    path_.clear();
    lastProblem_.clear();
}

bool KeyValueStore::Attach(bool reconnecting) {
    std::error_code error;
    std::string folderProblem;
    CreatePrivateFolder(fs::path(path_).parent_path().string(), folderProblem);
    if (!folderProblem.empty()) {
        Unavailable("its folder cannot be created: " + folderProblem, reconnecting);
        return false;
    }
    if (fs::is_directory(path_, error)) {
        Unavailable("a folder is in its place", reconnecting);
        return false;
    }

    Loaded loaded;
    Opening opening = LoadFile(loaded);
    if (opening.verdict == Verdict::kDamaged || opening.verdict == Verdict::kForeign) {
        // A fault can pass for damage once (a page read back wrong); damage reads the same twice.
        Loaded again;
        Opening second = LoadFile(again);
        if (second.verdict == Verdict::kUsable) {
            loaded = std::move(again);
            opening = second;
        } else if (second.verdict == Verdict::kFault) {
            opening = second;
        }
    }
    if (opening.verdict == Verdict::kDamaged || opening.verdict == Verdict::kForeign) {
        loaded = Loaded{};  // close the file before it moves
        if (!MoveAside(opening)) {
            unavailable_ = true;
            saveProblem_ = "the damaged save could not be set aside";
            return false;
        }
        opening = LoadFile(loaded);
        if (opening.verdict != Verdict::kUsable) {
            Unavailable("a fresh store cannot be created there: " + opening.reason, reconnecting);
            return false;
        }
        // What was in memory started without the file: nothing in the fresh one outranks it.
        reconnecting = false;
        for (const auto& [key, value] : values_) dirty_[key] = true;
    } else if (opening.verdict == Verdict::kFault) {
        if (!reconnecting) {
            // The file cannot be used, but it may still be read: then the player plays on with
            // their progress rather than a fresh profile, and a later save merges onto the file.
            Loaded snapshot;
            snapshotLoaded_ = LoadFile(snapshot, true).verdict == Verdict::kUsable && !snapshot.values.empty();
            if (snapshotLoaded_) {
                base_ = snapshot.values;
                values_ = std::move(snapshot.values);
            }
        }
        Unavailable(opening.reason, reconnecting);
        return false;
    }
    Adopt(loaded, reconnecting);
    return true;
}

void KeyValueStore::Unavailable(const std::string& reason, bool reconnecting) {
    unavailable_ = true;
    saveProblem_ = reason;
    if (reconnecting) return;  // Save logs each failed try
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path_, error)) || fs::file_size(path_, error) == 0) {
        // Nothing saved there yet: nothing to leave as it is.
        lastProblem_ = fmt::format(
            "Progress cannot be saved: {}. The save {} cannot be made yet; the game plays on and every save tries again.",
            reason, path_);
    } else {
        lastProblem_ = fmt::format("Progress cannot be saved: {}. The save {} is left as it is; {}", reason, path_,
                                   snapshotLoaded_ ? "its progress is loaded and every save tries it again."
                                                   : "until it can be read, the game starts fresh in memory and "
                                                     "every save tries it again.");
    }
    Log::Error(
        "Store {} cannot be opened ({}); it is left as it is, values are kept in memory and every save tries again",
        path_, reason);
}

void KeyValueStore::Adopt(Loaded& loaded, bool reconnecting) {
    if (!reconnecting) {
        if (values_.empty() && dirty_.empty() && !clearAll_) {
            values_ = std::move(loaded.values);
        } else {
            // Made in memory before the file could be used: written with the next save.
            for (auto& [key, value] : loaded.values) values_.emplace(key, std::move(value));
        }
    } else if (!clearAll_) {
        // Three ways: what the file held when it was read (base_, empty when it could not be
        // read), what was made in memory since, and what the file holds now. A key the file
        // still holds as it was read keeps its change from memory; any other key the file
        // holds wins, so progress made without the file never replaces saved progress. Keys
        // the file lacks are written. A DeleteAll meanwhile (the player cleared progress)
        // still clears the file.
        for (auto& [key, value] : loaded.values) {
            auto read = base_.find(key);
            if (read != base_.end() && read->second == value) continue;
            values_[key] = std::move(value);
            dirty_.erase(key);
        }
        for (const auto& [key, value] : values_) {
            if (!loaded.values.count(key)) dirty_[key] = true;
        }
    }
    base_.clear();
    snapshotLoaded_ = false;
    db_ = std::move(loaded.db);
    const bool wasUnavailable = unavailable_;
    unavailable_ = false;
    saveProblem_.clear();
    if (reconnecting && wasUnavailable) {
        lastProblem_.clear();
        Log::Info("Store {} can be used again; its saved values are loaded", path_);
        if (onReload_) onReload_();
    }
}

KeyValueStore::Opening KeyValueStore::LoadFile(Loaded& loaded, bool snapshot) {
    Database& db = *loaded.db;
    auto fault = [&db]() {
        return Opening{Verdict::kFault, FaultText(db.ErrorCode(), db.SystemErrno(), db.ErrorText())};
    };
    // A SQLite error is damage only for the codes that say so; anything else is a passing fault.
    auto failure = [&db, &fault]() {
        if (IsDamage(db.ErrorCode())) return Opening{Verdict::kDamaged, db.ErrorText()};
        return fault();
    };
    auto damaged = [](std::string reason) { return Opening{Verdict::kDamaged, std::move(reason)}; };
    auto foreign = [](std::string reason) { return Opening{Verdict::kForeign, std::move(reason)}; };

    int rc;
    if (snapshot) {
        // Read-only and without locks or journals, which a full disk or a read-only folder
        // would refuse; nothing is created or written.
        rc = sqlite3_open_v2(FileUri(path_, "immutable=1").c_str(), &db.handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
    } else {
        CreatePrivateFile(path_);  // SQLite would make it 0644; its journals take the file's mode
        rc = sqlite3_open_v2(path_.c_str(), &db.handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    if (rc != SQLITE_OK) {
        if (IsDamage(rc)) return damaged(db.ErrorText());
        return {Verdict::kFault, FaultText(rc, db.SystemErrno(), db.handle ? db.ErrorText() : sqlite3_errstr(rc))};
    }
    sqlite3_extended_result_codes(db.handle, 1);
    sqlite3_busy_timeout(db.handle, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not fold a journal into someone's file.
    sqlite3_db_config(db.handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    {
        Statement check(db.handle, "PRAGMA quick_check");
        if (!check.Prepared()) return failure();
        if (sqlite3_step(check.Get()) != SQLITE_ROW) return failure();
        const std::string verdict = ColumnText(check.Get(), 0);
        if (verdict != "ok") return damaged("integrity check failed: " + OneLine(verdict));
    }

    {
        Statement appId(db.handle, "PRAGMA application_id");
        if (!appId.Prepared() || sqlite3_step(appId.Get()) != SQLITE_ROW) return failure();
        int id = sqlite3_column_int(appId.Get(), 0);
        if (id != 0 && id != kApplicationId) {
            return foreign(fmt::format("the file belongs to another program (application id {:#x})", id));
        }
    }

    // Every loop below checks how its last step ended: a read that fails half-way must not
    // pass for a short table (that would take a live store for a fresh or foreign one).
    std::set<std::string> columns;
    {
        Statement info(db.handle, "PRAGMA table_info(kv)");
        if (!info.Prepared()) return failure();
        while ((rc = sqlite3_step(info.Get())) == SQLITE_ROW) {
            columns.insert(ColumnText(info.Get(), 1));
        }
        if (rc != SQLITE_DONE) return failure();
    }
    bool fresh = columns.empty();
    if (fresh) {
        Statement tables(db.handle, "SELECT name FROM sqlite_master WHERE type = 'table' LIMIT 1");
        if (!tables.Prepared()) return failure();
        rc = sqlite3_step(tables.Get());
        if (rc == SQLITE_ROW) {
            return foreign(fmt::format("it holds the table '{}' but no key-value table", ColumnText(tables.Get(), 0)));
        }
        if (rc != SQLITE_DONE) return failure();
    } else {
        for (const char* column : {"key", "type", "ivalue", "fvalue", "svalue"}) {
            if (!columns.count(column)) return foreign(fmt::format("its key-value table has no column '{}'", column));
        }
    }

    if (!fresh) {
        Statement rows(db.handle, "SELECT key, type, ivalue, fvalue, svalue FROM kv");
        if (!rows.Prepared()) return failure();
        while ((rc = sqlite3_step(rows.Get())) == SQLITE_ROW) {
            sqlite3_stmt* row = rows.Get();
            const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            if (!keyText) return damaged("a value has no key");
            std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
            int type = sqlite3_column_int(row, 1);
            if (type == kStoredInt) {
                sqlite3_int64 number = sqlite3_column_int64(row, 2);
                if (number < INT_MIN || number > INT_MAX) {
                    return damaged(fmt::format("key '{}' holds {}, too large for an integer", key, number));
                }
                loaded.values[key] = static_cast<int>(number);
            } else if (type == kStoredFloat) {
                loaded.values[key] = static_cast<float>(sqlite3_column_double(row, 3));
            } else if (type == kStoredString) {
                loaded.values[key] = ColumnText(row, 4);
            } else {
                return damaged(fmt::format("key '{}' has the unknown type {}", key, type));
            }
        }
        if (rc != SQLITE_DONE) return failure();
    }

    if (snapshot) return {};

    // WAL with full syncs: a commit is durable when Save returns, and a process killed before
    // the commit record leaves only frames that the next open ignores.
    sqlite3_db_config(db.handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!db.Exec("PRAGMA journal_mode = WAL") || !db.Exec("PRAGMA synchronous = FULL")) return failure();
    if (fresh) {
        std::string create = fmt::format(
            "BEGIN IMMEDIATE;"
            "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue TEXT);"
            "PRAGMA application_id = {};"
            "COMMIT;",
            kApplicationId);
        if (!db.Exec(create.c_str())) {
            Opening why = failure();
            db.Exec("ROLLBACK");
            return why;
        }
    }
    if (sqlite3_prepare_v2(db.handle,
                           "INSERT OR REPLACE INTO kv(key, type, ivalue, fvalue, svalue) VALUES(?, ?, ?, ?, ?)", -1,
                           &db.upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db.handle, "DELETE FROM kv WHERE key = ?", -1, &db.erase, nullptr) != SQLITE_OK) {
        return failure();
    }
    return {};
}

bool KeyValueStore::MoveAside(const Opening& why) {
    const std::string what = why.verdict == Verdict::kForeign ? "is not a store of this game" : "was damaged";
    std::string target;
    for (int n = 1; target.empty() || AnyFileExists(target); ++n) target = fmt::format("{}.damaged-{}", path_, n);

    std::error_code error;
    fs::rename(path_, target, error);
    for (const char* suffix : kSidecarSuffixes) {
        std::error_code missing;
        if (error) break;
        if (fs::exists(fs::symlink_status(path_ + suffix, missing))) fs::rename(path_ + suffix, target + suffix, error);
    }
    if (error) {
        // Without moving every piece of the old file, a fresh store there would mix with it.
        lastProblem_ = fmt::format(
            "Progress cannot be saved: the save {} {} ({}) and could not be set aside to {} ({}). Values are kept in "
            "memory only.",
            path_, what, why.reason, target, error.message());
        Log::Error("{}", lastProblem_);
        return false;
    }
    lastProblem_ = fmt::format("Store {} {} ({}); moved aside to {} and starting fresh", path_, what, why.reason,
                               target);
    Log::Error("{}", lastProblem_);
    return true;
}

}  // namespace engine
