/*
 * Keeps typed values in memory and writes only the changes since the last save, in one SQLite
 * transaction. Setters and deletes act on the map at once and note the key as dirty: true for a
 * value to write, false for a row to erase. Save replays these notes, after emptying the table if
 * everything was deleted, and drops them once the commit succeeds. After a failed save the notes
 * remain, so the next save tries the same changes again.
 */
#include "engine/store/key_value_store.h"

#include <type_traits>

#include "engine/core/log.h"
#include "engine/store/store_database.h"
#include "engine/store/store_fault.h"

namespace engine {

// [SECTION] Values

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    // A value of another type is not converted: a key holding the float 3.5 gives the default
    // here.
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

bool KeyValueStore::HoldsInt(const std::string& key) const {
    auto found = values_.find(key);
    return found != values_.end() && std::holds_alternative<int>(found->second);
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // Replaces a pending write of the same key, so Save never looks up a value that is gone.
    if (values_.erase(key)) dirty_[key] = false;
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    // Emptying the table covers the older notes. Keys set after this are noted afresh and written
    // after the DELETE, so they survive.
    dirty_.clear();
    clearAll_ = true;
}

// [SECTION] Saving

bool KeyValueStore::Save() {
    if (!db_ && unavailable_ && !Attach(true)) {
        Log::Error("Store {} still cannot be used ({}); {} changes are kept for the next save", path_, saveProblem_,
                   dirty_.size() + (clearAll_ ? 1 : 0));
        return false;
    }
    if (!db_) {
        // No file was asked for: the values live in memory only.
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    // Without changes no transaction is opened and the after-commit callback does not run.
    if (dirty_.empty() && !clearAll_) return true;

    auto write = [this]() {
        if (!db_->Exec("BEGIN IMMEDIATE")) return false;
        if (clearAll_ && !db_->Exec("DELETE FROM kv")) return false;
        for (const auto& [key, isSet] : dirty_) {
            sqlite3_stmt* stmt = isSet ? db_->upsert : db_->erase;
            sqlite3_reset(stmt);
            // The statements are reused from key to key; without clearing, an int row would keep
            // the text or float bound for an earlier key.
            sqlite3_clear_bindings(stmt);
            // SQLITE_STATIC makes no copy, so the key and text must stay unchanged until the step
            // is done; both live in the maps throughout.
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
    // Rows store the variant's index as their type, so reordering the alternatives would make
    // saved values read back as another type.
    static_assert(std::variant_size_v<Value> == 3 &&
                  std::is_same_v<std::variant_alternative_t<kStoredInt, Value>, int> &&
                  std::is_same_v<std::variant_alternative_t<kStoredFloat, Value>, float> &&
                  std::is_same_v<std::variant_alternative_t<kStoredString, Value>, std::string>);

    if (!write()) {
        // Read before the rollback, which would replace the connection's last error.
        std::string reason = FaultText(db_->ErrorCode(), db_->SystemErrno(), db_->ErrorText());
        // Autocommit is off only inside an open transaction; if BEGIN failed or SQLite already
        // rolled back, there is nothing to undo.
        if (!sqlite3_get_autocommit(db_->handle)) db_->Exec("ROLLBACK");
        Log::Error("Store {} could not be saved ({}); {} changes are kept for the next save", path_, reason,
                   dirty_.size() + (clearAll_ ? 1 : 0));
        saveProblem_ = reason;
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    saveProblem_.clear();
    // Runs after the notes are cleared, so a value set by the callback counts as a change for the
    // next save.
    if (afterCommit_) afterCommit_();
    return true;
}

void KeyValueStore::SetAfterCommit(std::function<void()> afterCommit) { afterCommit_ = std::move(afterCommit); }

void KeyValueStore::SetKeepProblem(std::string problem) { keepProblem_ = std::move(problem); }

}  // namespace engine
