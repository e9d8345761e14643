#include "engine/store/key_value_store.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/private_folder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Marks files written by this store, so another program's SQLite file is never taken for ours.
constexpr int kApplicationId = 0x4F524348;
// Another process holding the file is given this long before a read or save gives up.
constexpr int kBusyTimeoutMs = 250;
enum StoredType { kStoredInt = 0, kStoredFloat = 1, kStoredString = 2 };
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

bool AnyFileExists(const std::string& path) {
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-journal", "-shm"}) {
        if (fs::exists(fs::symlink_status(path + suffix, error))) return true;
    }
    return false;
}

}  // namespace

struct KeyValueStore::Database {
    sqlite3* handle = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;

    ~Database() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_close_v2(handle);
    }
    std::string ErrorText() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }
    bool Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool Busy() const {
        int code = sqlite3_errcode(handle);
        return code == SQLITE_BUSY || code == SQLITE_LOCKED;
    }
};

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;

// [SECTION] Opening

bool KeyValueStore::Open(const std::string& path) {
    OpenInMemory();
    path_ = path;

    std::error_code error;
    std::string folderProblem;
    CreatePrivateFolder(fs::path(path).parent_path().string(), folderProblem);
    if (!folderProblem.empty() || fs::is_directory(path, error)) {
        lastProblem_ = fmt::format("Store {} cannot be created ({}); keeping values in memory only", path,
                                   !folderProblem.empty() ? folderProblem : "the path is a folder");
        Log::Error("{}", lastProblem_);
        return false;
    }

    bool inUse = false;
    std::string reason = LoadFile(&inUse);
    if (reason.empty()) return true;
    if (inUse) {
        // A locked file is somebody else's live store, not a damaged one: leave it alone.
        lastProblem_ = fmt::format("Store {} is in use by another process ({}); keeping values in memory only",
                                   path, reason);
        Log::Error("{}", lastProblem_);
        return false;
    }
    if (!MoveAside(reason)) return false;

    std::string freshProblem = LoadFile(&inUse);
    if (freshProblem.empty()) return true;
    lastProblem_ += fmt::format("; a fresh store could not be created either ({}), keeping values in memory only",
                                freshProblem);
    Log::Error("Store {} could not be created ({}); keeping values in memory only", path, freshProblem);
    return false;
}

void KeyValueStore::OpenInMemory() {
    db_.reset();
    saveProblem_.clear();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    path_.clear();
    lastProblem_.clear();
}

std::string KeyValueStore::LoadFile(bool* inUse) {
    auto db = std::make_unique<Database>();
    std::map<std::string, Value> loaded;
    auto failure = [&](std::string reason) {
        *inUse = db->Busy();
        return reason;
    };

    CreatePrivateFile(path_);  // SQLite would make it 0644; its journals take the file's mode
    if (sqlite3_open_v2(path_.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return failure(db->ErrorText());
    }
    sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not fold a journal into someone's file.
    sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    {
        Statement check(db->handle, "PRAGMA quick_check");
        if (!check.Prepared()) return failure(db->ErrorText());
        int rc = sqlite3_step(check.Get());
        if (rc != SQLITE_ROW) return failure(db->ErrorText());
        std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
        if (verdict != "ok") return failure("integrity check failed: " + OneLine(verdict));
    }

    {
        Statement appId(db->handle, "PRAGMA application_id");
        if (!appId.Prepared() || sqlite3_step(appId.Get()) != SQLITE_ROW) return failure(db->ErrorText());
        int id = sqlite3_column_int(appId.Get(), 0);
        if (id != 0 && id != kApplicationId) {
            return failure(fmt::format("the file belongs to another program (application id {:#x})", id));
        }
    }

    std::set<std::string> columns;
    {
        Statement info(db->handle, "PRAGMA table_info(kv)");
        if (!info.Prepared()) return failure(db->ErrorText());
        while (sqlite3_step(info.Get()) == SQLITE_ROW) {
            columns.insert(reinterpret_cast<const char*>(sqlite3_column_text(info.Get(), 1)));
        }
    }
    bool fresh = columns.empty();
    if (fresh) {
        Statement tables(db->handle, "SELECT name FROM sqlite_master WHERE type = 'table' LIMIT 1");
        if (!tables.Prepared()) return failure(db->ErrorText());
        if (sqlite3_step(tables.Get()) == SQLITE_ROW) {
            return failure(fmt::format("it holds the table '{}' but no key-value table",
                                       reinterpret_cast<const char*>(sqlite3_column_text(tables.Get(), 0))));
        }
    } else {
        for (const char* column : {"key", "type", "ivalue", "fvalue", "svalue"}) {
            if (!columns.count(column)) return failure(fmt::format("its key-value table has no column '{}'", column));
        }
    }

    if (!fresh) {
        Statement rows(db->handle, "SELECT key, type, ivalue, fvalue, svalue FROM kv");
        if (!rows.Prepared()) return failure(db->ErrorText());
        int rc;
        while ((rc = sqlite3_step(rows.Get())) == SQLITE_ROW) {
            sqlite3_stmt* row = rows.Get();
            const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            if (!keyText) return failure("a value has no key");
            std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
            int type = sqlite3_column_int(row, 1);
            if (type == kStoredInt) {
                sqlite3_int64 number = sqlite3_column_int64(row, 2);
                if (number < INT_MIN || number > INT_MAX) {
                    return failure(fmt::format("key '{}' holds {}, too large for an integer", key, number));
                }
                loaded[key] = static_cast<int>(number);
            } else if (type == kStoredFloat) {
                loaded[key] = static_cast<float>(sqlite3_column_double(row, 3));
            } else if (type == kStoredString) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 4));
                loaded[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 4)));
            } else {
                return failure(fmt::format("key '{}' has the unknown type {}", key, type));
            }
        }
        if (rc != SQLITE_DONE) return failure(db->ErrorText());
    }

    // WAL with full syncs: a commit is durable when Save returns, and a process killed before
    // the commit record leaves only frames that the next open ignores.
    sqlite3_db_config(db->handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!db->Exec("PRAGMA journal_mode = WAL") || !db->Exec("PRAGMA synchronous = FULL")) {
        return failure(db->ErrorText());
    }
    if (fresh) {
        std::string create = fmt::format(
            "BEGIN IMMEDIATE;"
            "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue TEXT);"
            "PRAGMA application_id = {};"
            "COMMIT;",
            kApplicationId);
        if (!db->Exec(create.c_str())) {
            std::string reason = db->ErrorText();
            db->Exec("ROLLBACK");
            return failure(reason);
        }
    }
    if (sqlite3_prepare_v2(db->handle,
                           "INSERT OR REPLACE INTO kv(key, type, ivalue, fvalue, svalue) VALUES(?, ?, ?, ?, ?)",
                           -1, &db->upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db->handle, "DELETE FROM kv WHERE key = ?", -1, &db->erase, nullptr) != SQLITE_OK) {
        return failure(db->ErrorText());
    }

    values_ = std::move(loaded);
    db_ = std::move(db);
    return {};
}

bool KeyValueStore::MoveAside(const std::string& reason) {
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
            "Store {} was damaged ({}) and could not be moved aside to {} ({}); keeping values in memory only",
            path_, reason, target, error.message());
        Log::Error("{}", lastProblem_);
        return false;
    }
    lastProblem_ = fmt::format("Store {} was damaged ({}); moved aside to {} and starting fresh", path_, reason, target);
    Log::Error("{}", lastProblem_);
    return true;
}

// [SECTION] Values

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    const int* value = found == values_.end() ? nullptr : std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto found = values_.find(key);
    const float* value = found == values_.end() ? nullptr : std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = values_.find(key);
    const std::string* value = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_[key] = true;
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_[key] = true;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_[key] = true;
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void KeyValueStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_[key] = false;
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

// [SECTION] Saving

bool KeyValueStore::Save() {
    if (!db_) {
        // Nothing to write to: the values live in memory only, as Open already reported.
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    if (dirty_.empty() && !clearAll_) return true;

    auto write = [this]() {
        if (!db_->Exec("BEGIN IMMEDIATE")) return false;
        if (clearAll_ && !db_->Exec("DELETE FROM kv")) return false;
        for (const auto& [key, isSet] : dirty_) {
            sqlite3_stmt* stmt = isSet ? db_->upsert : db_->erase;
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (isSet) {
                const Value& value = values_.at(key);
                sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
                if (const int* number = std::get_if<int>(&value)) sqlite3_bind_int(stmt, 3, *number);
                if (const float* real = std::get_if<float>(&value)) sqlite3_bind_double(stmt, 4, *real);
                if (const std::string* text = std::get_if<std::string>(&value)) {
                    sqlite3_bind_text(stmt, 5, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
                }
            }
            int rc = sqlite3_step(stmt);
            sqlite3_reset(stmt);
            if (rc != SQLITE_DONE) return false;
        }
        return db_->Exec("COMMIT");
    };
    static_assert(std::variant_size_v<Value> == 3 && std::is_same_v<std::variant_alternative_t<kStoredInt, Value>, int> &&
                  std::is_same_v<std::variant_alternative_t<kStoredFloat, Value>, float> &&
                  std::is_same_v<std::variant_alternative_t<kStoredString, Value>, std::string>);

    if (!write()) {
        std::string reason = db_->ErrorText();
        if (!sqlite3_get_autocommit(db_->handle)) db_->Exec("ROLLBACK");
        Log::Error("Store {} could not be saved ({}); {} changes are kept for the next save", path_, reason,
                   dirty_.size() + (clearAll_ ? 1 : 0));
        saveProblem_ = reason;
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    saveProblem_.clear();
    return true;
}

}  // namespace engine
