#pragma once
// Why a store file could not be used, in words a player can act on. A file that is damaged
// (not a database, a failed integrity check, a malformed page) is set aside; anything else (no
// space, no permission, a read-only disk, an I/O error, another process holding it) passes by
// itself or by the player's hand, so the file is left where it is.
#include <string>

namespace engine {

// True for SQLite results that the file's bytes decide (damage, a format this SQLite cannot
// read), as opposed to the state of the disk or another process.
bool IsDamage(int sqliteCode);
// "the disk is full (database or disk is full)": the cause, from the system's error number when
// SQLite kept one, else from SQLite's code, followed by SQLite's own words.
std::string FaultText(int sqliteCode, int systemErrno, const std::string& sqliteMessage);

}  // namespace engine
