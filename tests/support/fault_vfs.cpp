/*
 * Puts a SQLite file layer in front of the real one and makes a chosen call fail with an error
 * code that SQLite itself uses. While a FaultVfs lives it is the default layer, so databases
 * opened without naming another go through it. Each opened file is a wrapper with the real file
 * behind it, and calls that aren't made to fail are passed on. The armed fault and its counter are
 * shared by all files and connections, so only one FaultVfs may exist at a time, and databases
 * opened through it must be closed before it goes.
 */
#include "tests/support/fault_vfs.h"

#include <cstring>

namespace {

// SQLite calls back into plain functions, so what they need lives in this one global rather than
// in the FaultVfs object.
struct State {
    sqlite3_vfs* real = nullptr;
    // SQLite keeps a pointer to this struct while it is registered, so it must stay in place until
    // it is unregistered.
    sqlite3_vfs vfs{};
    bool armed = false;
    FaultVfs::Op op = FaultVfs::Op::Open;
    // Counted from 1: with nth 1 the first matching call after Arm fails.
    int nth = 0;
    int calls = 0;
    bool persistent = false;
    bool fired = false;
} g;

// The base comes first because SQLite holds only a sqlite3_file pointer, which is cast back to
// this struct.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;  // follows this struct in the same allocation
};

// Valid only for a file that went through Open far enough to have its real pointer set.
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

// True when this call of `op` must fail.
bool Fails(FaultVfs::Op op) {
    // Calls of other kinds return here without being counted, so nth refers to the armed kind
    // alone.
    if (!g.armed || g.op != op) return false;
    ++g.calls;
    // With nth 3, calls one and two pass and the third fails. The fourth passes again unless the
    // fault is persistent, in which case it and all later ones fail too.
    if (g.calls == g.nth || (g.persistent && g.calls > g.nth)) {
        g.fired = true;
        return true;
    }
    return false;
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (Fails(FaultVfs::Op::Read)) return SQLITE_IOERR_READ;
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
// Fails as a full disk would, before any byte reaches the real file.
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (Fails(FaultVfs::Op::Write)) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
// Counts as a write, so writes and truncations share one count, but it fails with a code of its
// own.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (Fails(FaultVfs::Op::Write)) return SQLITE_IOERR_TRUNCATE;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (Fails(FaultVfs::Op::Sync)) return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
// Busy is what SQLite sees when another connection holds the lock, so this failure sets its busy
// handling going rather than reporting a broken file.
int Lock(sqlite3_file* f, int level) {
    if (Fails(FaultVfs::Op::Lock)) return SQLITE_BUSY;
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// Mapping the shared memory of a write-ahead log counts as an open, so an armed open fault may
// strike here instead of at a file.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (Fails(FaultVfs::Op::Open)) return SQLITE_IOERR_SHMMAP;
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
// Shares its count with Lock. The flag is tested first, so a release neither fails nor moves the
// count on.
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    // Releasing a lock cannot fail on a real system, and SQLite counts on it.
    if ((flags & SQLITE_SHM_LOCK) && Fails(FaultVfs::Op::Lock)) return SQLITE_BUSY;
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
// Pages that SQLite reads through a memory map come this way and are not counted as reads.
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// Filled by position, so the order must be that of sqlite3_io_methods. Version 3 promises the
// shared memory and fetch calls, and as the wrappers pass them straight on, the real file's
// methods must offer them too.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<FaultFile*>(f);
    file->base.pMethods = nullptr;  // SQLite closes only files that opened
    // Fails before the real open, so no file is created or touched.
    if (Fails(FaultVfs::Op::Open)) return SQLITE_CANTOPEN;
    // The real file's space begins right behind the wrapper, in the room that the constructor asks
    // for through szOsFile.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    int rc = g.real->xOpen(g.real, name, file->real, flags, outFlags);
    // From here SQLite reaches the file through the wrappers, and closing it closes the real one.
    if (rc == SQLITE_OK && file->real->pMethods != nullptr) file->base.pMethods = &kMethods;
    return rc;
}
// This and the calls below hand over g.real instead of the wrapper's pointer, because the real
// layer expects its own struct.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g.real->xDelete(g.real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g.real->xAccess(g.real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g.real->xFullPathname(g.real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g.real->xDlOpen(g.real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { g.real->xDlError(g.real, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g.real->xDlSym(g.real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g.real->xDlClose(g.real, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return g.real->xRandomness(g.real, size, out); }
// A busy wait passes at once: the busy handler counts the time it asked for, not the clock.
int Sleep(sqlite3_vfs*, int microseconds) { return microseconds; }
int CurrentTime(sqlite3_vfs*, double* out) { return g.real->xCurrentTime(g.real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return g.real->xGetLastError(g.real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g.real->xCurrentTimeInt64(g.real, out); }

}  // namespace

// The question mark is reached only by a value outside the enum.
const char* FaultVfs::Name(Op op) {
    switch (op) {
        case Op::Open: return "open";
        case Op::Read: return "read";
        case Op::Write: return "write";
        case Op::Sync: return "sync";
        case Op::Lock: return "lock";
    }
    return "?";
}

// The real layer has to be looked up before the wrapper is registered as default, or the lookup
// would return the wrapper itself.
FaultVfs::FaultVfs() {
    sqlite3_initialize();
    g = State{};
    g.real = sqlite3_vfs_find(nullptr);
    // Version 2 is the first with xCurrentTimeInt64, which is set below.
    g.vfs.iVersion = 2;
    // SQLite allocates this many bytes for each file it opens, so the sum must cover the wrapper
    // and the real file behind it.
    g.vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g.real->szOsFile;
    g.vfs.mxPathname = g.real->mxPathname;
    g.vfs.zName = "fault";
    g.vfs.xOpen = Open;
    g.vfs.xDelete = Delete;
    g.vfs.xAccess = Access;
    g.vfs.xFullPathname = FullPathname;
    g.vfs.xDlOpen = DlOpen;
    g.vfs.xDlError = DlError;
    g.vfs.xDlSym = DlSym;
    g.vfs.xDlClose = DlClose;
    g.vfs.xRandomness = Randomness;
    g.vfs.xSleep = Sleep;
    g.vfs.xCurrentTime = CurrentTime;
    g.vfs.xGetLastError = GetLastError;
    g.vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes it the default, so code that opens a database without naming a layer gets this
    // one.
    sqlite3_vfs_register(&g.vfs, 1);
}

// Once the default layer is unregistered, SQLite's choice of the next one is not to be relied on,
// so the real layer is made the default again explicitly.
FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&g.vfs);
    sqlite3_vfs_register(g.real, 1);
    g.armed = false;
}

// Starts the count afresh and clears the fired mark, so calls made before this one don't matter. A
// new call replaces the fault armed earlier.
void FaultVfs::Arm(Op op, int nth, bool persistent) {
    g.armed = true;
    g.op = op;
    g.nth = nth;
    g.calls = 0;
    g.persistent = persistent;
    g.fired = false;
}

// Leaves the fired mark as it is, so a test can disarm first and ask Fired afterwards.
void FaultVfs::Disarm() { g.armed = false; }

bool FaultVfs::Fired() const { return g.fired; }
