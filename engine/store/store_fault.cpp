#include "engine/store/store_fault.h"

#include <sqlite3.h>

#include <cerrno>

#include "engine/core/log.h"

namespace engine {

bool IsDamage(int sqliteCode) {
    // What the file's bytes decide, so it comes back the same at every try; a passing fault
    // (space, permission, I/O, locks, memory) has codes of its own.
    switch (sqliteCode & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // "unsupported file format", a schema this SQLite cannot read
        case SQLITE_TOOBIG:
        case SQLITE_RANGE:
        case SQLITE_MISMATCH: return true;
        default: return false;
    }
}

std::string FaultText(int sqliteCode, int systemErrno, const std::string& sqliteMessage) {
    const char* cause = nullptr;
    switch (systemErrno) {
        case ENOSPC:
        case EDQUOT: cause = "the disk is full"; break;
        case EFBIG: cause = "the disk has no room left for it"; break;
        case EACCES:
        case EPERM: cause = "the game is not allowed to read or write it"; break;
        case EROFS: cause = "the disk is read-only"; break;
        case EIO: cause = "the disk could not be read or written"; break;
        default: break;
    }
    if (cause == nullptr) {
        switch (sqliteCode & 0xff) {
            case SQLITE_FULL: cause = "the disk is full"; break;
            case SQLITE_PERM:
            case SQLITE_AUTH: cause = "the game is not allowed to read or write it"; break;
            case SQLITE_READONLY: cause = "it can only be read, not written"; break;
            case SQLITE_CANTOPEN: cause = "it cannot be opened"; break;
            case SQLITE_IOERR: cause = "the disk could not be read or written"; break;
            case SQLITE_BUSY:
            case SQLITE_LOCKED: cause = "another copy of the game is using it"; break;
            case SQLITE_NOMEM: cause = "the device is out of memory"; break;
            default: break;
        }
    }
    if (cause == nullptr) return sqliteMessage;
    return fmt::format("{} ({})", cause, sqliteMessage);
}

}  // namespace engine
