#pragma once
// A SQLite VFS for tests that fails the Nth call of one kind of file operation, the way SQLite
// tests itself: the store must come through every such fault with either its old or its new
// values, and never take a passing fault for damage.
//
//   FaultVfs vfs;                        // installed as the default VFS while it lives
//   vfs.Arm(FaultVfs::Op::Write, 3, false);
//   store.Save();                        // the third write fails with "database or disk is full"
//   bool hit = vfs.Fired();
//   vfs.Disarm();
#include <sqlite3.h>

class FaultVfs {
public:
    // Opening files and mapping the shared-memory index; reads; writes and truncations; syncs;
    // file and shared-memory locks.
    enum class Op { Open, Read, Write, Sync, Lock };
    static constexpr Op kOps[] = {Op::Open, Op::Read, Op::Write, Op::Sync, Op::Lock};
    static const char* Name(Op op);

    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // From now on, the nth call of `op` (1 = the next) fails; with `persistent` every later
    // one fails too, as a disk that stays full would.
    void Arm(Op op, int nth, bool persistent);
    void Disarm();
    // Whether an armed fault has been returned since Arm.
    bool Fired() const;
};
