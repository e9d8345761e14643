// Every file operation of a save and of an open can fail: the disk fills, a read errs, a sync
// is refused, another process holds a lock. A fault-injecting VFS fails the Nth open, read,
// write, sync or lock (once, or from then on), for every N through a whole save and a whole
// open. After each fault the store reopens with either its old or its new values, nothing is
// set aside, the player is told, and once the fault has passed the next save writes everything
// without putting anything over the saved progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "tests/support/fault_vfs.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Op = FaultVfs::Op;

// The values a save changes: one kept, two changed, one deleted, one added.
void WriteOld(KeyValueStore& store) {
    store.SetInt("Lauched", 1);
    store.SetInt("Coins", 120);
    store.SetString("DateOfExit", "2026-03-14T09:30:00");
    store.SetInt("Level.001.StarsCount", 2);
}
void WriteNew(KeyValueStore& store) {
    store.SetInt("Coins", 130);
    store.SetString("DateOfExit", "2026-03-14T09:45:00");
    store.DeleteKey("Level.001.StarsCount");
    store.SetInt("Score1", 4200);
}
bool HoldsOld(const KeyValueStore& store) {
    return store.GetInt("Lauched") == 1 && store.GetInt("Coins") == 120 &&
           store.GetString("DateOfExit") == "2026-03-14T09:30:00" && store.GetInt("Level.001.StarsCount") == 2 &&
           !store.HasKey("Score1");
}
bool HoldsNew(const KeyValueStore& store) {
    return store.GetInt("Lauched") == 1 && store.GetInt("Coins") == 130 &&
           store.GetString("DateOfExit") == "2026-03-14T09:45:00" && !store.HasKey("Level.001.StarsCount") &&
           store.GetInt("Score1") == 4200;
}

class StoreFaults : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Hundreds of saves, each synced: memory-backed files where there are some.
        std::error_code error;
        const fs::path shm = "/dev/shm";
        const fs::path root = fs::is_directory(shm, error) && access(shm.c_str(), W_OK) == 0
                                  ? shm
                                  : fs::temp_directory_path();
        dir_ = root / ("orchardia-faults-" + std::to_string(getpid()));
        path_ = (dir_ / "player.db").string();
    }
    void TearDown() override {
        vfs_.Disarm();
        fs::remove_all(dir_);
    }

    // A fresh folder with the old values saved (and, with `liveLog`, a second connection that
    // keeps them in the write-ahead log, as after a kill).
    void Prepare(bool liveLog) {
        holder_.OpenInMemory();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (liveLog) {
            ASSERT_TRUE(holder_.Open(path_));
            WriteOld(holder_);
            ASSERT_TRUE(holder_.Save());
            return;
        }
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path_));
        WriteOld(store);
        ASSERT_TRUE(store.Save());
    }

    // Nothing beside the store and its journals: no file set aside.
    void ExpectNothingSetAside(const std::string& where) {
        for (const fs::directory_entry& e : fs::directory_iterator(dir_)) {
            EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << where << ": " << e.path();
        }
        EXPECT_TRUE(fs::exists(path_)) << where;
    }

    FaultVfs vfs_;
    KeyValueStore holder_;
    fs::path dir_;
    std::string path_;
};

std::string Where(const char* what, Op op, int nth, bool persistent) {
    return std::string(what) + ": " + (persistent ? "every " : "only the ") + FaultVfs::Name(op) + " from call " +
           std::to_string(nth);
}

TEST_F(StoreFaults, EveryFaultInASaveOrAnOpenKeepsOldOrNewValuesAndSetsNothingAside) {
    std::map<std::string, int> points;  // fault points per operation, for the figures
    int total = 0;
    for (Op op : FaultVfs::kOps) {
        for (bool persistent : {false, true}) {
            // A whole save.
            for (int nth = 1;; ++nth) {
                const std::string where = Where("save", op, nth, persistent);
                SCOPED_TRACE(where);
                Prepare(false);
                KeyValueStore store;
                ASSERT_TRUE(store.Open(path_));
                WriteNew(store);
                vfs_.Arm(op, nth, persistent);
                const bool saved = store.Save();
                const bool fired = vfs_.Fired();
                vfs_.Disarm();
                if (!fired) {
                    ASSERT_TRUE(saved);
                    break;
                }
                ++points[std::string("save ") + FaultVfs::Name(op)];
                ++total;
                EXPECT_EQ(saved, store.SaveProblem().empty()) << "a failed save is told, a good one is not";
                {
                    KeyValueStore reopened;
                    ASSERT_TRUE(reopened.Open(path_)) << reopened.LastProblem();
                    EXPECT_TRUE(saved ? HoldsNew(reopened) : HoldsOld(reopened) || HoldsNew(reopened));
                }
                EXPECT_TRUE(store.Save()) << store.SaveProblem();
                EXPECT_TRUE(HoldsNew(store));
                KeyValueStore after;
                ASSERT_TRUE(after.Open(path_));
                EXPECT_TRUE(HoldsNew(after)) << "the retry wrote the new values";
                ExpectNothingSetAside(where);
            }
            // A whole open, of a closed store and of one whose last save is still in its log.
            for (bool liveLog : {false, true}) {
                for (int nth = 1;; ++nth) {
                    const std::string where = Where(liveLog ? "open with a live log" : "open", op, nth, persistent);
                    SCOPED_TRACE(where);
                    Prepare(liveLog);
                    KeyValueStore store;
                    vfs_.Arm(op, nth, persistent);
                    const bool opened = store.Open(path_);
                    const bool fired = vfs_.Fired();
                    vfs_.Disarm();
                    if (!fired) {
                        ASSERT_TRUE(opened);
                        EXPECT_TRUE(HoldsOld(store));
                        break;
                    }
                    ++points[std::string(liveLog ? "open (live log) " : "open ") + FaultVfs::Name(op)];
                    ++total;
                    if (opened) {
                        EXPECT_TRUE(HoldsOld(store));
                        EXPECT_EQ(store.LastProblem(), "");
                    } else {
                        EXPECT_NE(store.LastProblem().find("Progress cannot be saved: "), std::string::npos)
                            << store.LastProblem();
                        EXPECT_NE(store.SaveProblem(), "");
                        // Read without the fault where it could be, or not at all: never half.
                        EXPECT_TRUE(HoldsOld(store) || store.Keys().empty()) << store.Keys().size() << " keys";
                    }
                    ExpectNothingSetAside(where);
                    // The fault passes; the player had played on: the next save keeps the file's
                    // progress and adds what is new.
                    store.SetInt("Hand", 3);
                    EXPECT_TRUE(store.Save()) << store.SaveProblem();
                    holder_.OpenInMemory();
                    KeyValueStore after;
                    ASSERT_TRUE(after.Open(path_)) << after.LastProblem();
                    EXPECT_TRUE(HoldsOld(after));
                    EXPECT_EQ(after.GetInt("Hand"), 3);
                    ExpectNothingSetAside(where);
                }
            }
            // The very first open, which creates the store.
            for (int nth = 1;; ++nth) {
                const std::string where = Where("first open", op, nth, persistent);
                SCOPED_TRACE(where);
                holder_.OpenInMemory();
                fs::remove_all(dir_);
                fs::create_directories(dir_);
                KeyValueStore store;
                vfs_.Arm(op, nth, persistent);
                const bool opened = store.Open(path_);
                const bool fired = vfs_.Fired();
                vfs_.Disarm();
                if (!fired) {
                    ASSERT_TRUE(opened);
                    break;
                }
                ++points[std::string("first open ") + FaultVfs::Name(op)];
                ++total;
                EXPECT_EQ(opened, store.LastProblem().empty()) << store.LastProblem();
                WriteOld(store);
                EXPECT_TRUE(store.Save()) << store.SaveProblem();
                KeyValueStore after;
                ASSERT_TRUE(after.Open(path_)) << after.LastProblem();
                EXPECT_TRUE(HoldsOld(after));
                ExpectNothingSetAside(where);
            }
        }
    }
    std::string figures;
    for (const auto& [what, count] : points) figures += "  " + what + ": " + std::to_string(count) + "\n";
    std::printf("%d fault points, each failed once and from then on:\n%s", total, figures.c_str());
}

}  // namespace
