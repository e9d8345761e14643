/*
 * Ties a SQLite connection, its prepared statements and the values read through it into one owned
 * bundle, so dropping a failed load also closes its file.
 */
#pragma once
// The SQLite side of KeyValueStore, shared by its opening and its saving.
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

#include "engine/store/key_value_store.h"

namespace engine {

// Compared with the type column of existing files, so renumbering would misread them.
enum StoredType { kStoredInt = 0, kStoredFloat = 1, kStoredString = 2 };

struct KeyValueStore::Database {
    sqlite3* handle = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;

    // Statements go before their connection; null members are accepted.
    ~Database() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_close_v2(handle);
    }
    std::string ErrorText() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }
    // No handle means SQLite could not allocate one.
    int ErrorCode() const { return handle ? sqlite3_extended_errcode(handle) : SQLITE_NOMEM; }
    int SystemErrno() const { return handle ? sqlite3_system_errno(handle) : 0; }
    bool Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

struct KeyValueStore::Loaded {
    std::unique_ptr<Database> db = std::make_unique<Database>();
    std::map<std::string, Value> values;
};

}  // namespace engine
