#pragma once
// A SQLite VFS over the default one that fails chosen reads or writes, to meet a flaky or full
// disk on demand.
// While it lives it is the default VFS, so every connection the code under test opens reads
// through it. Memory maps are refused so that every page read is an xRead.
#include <sqlite3.h>

#include <cstring>

namespace lvtest {

class FailingVfs {
  public:
    FailingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "lv-failing";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.xOpen = open;
        state() = {};
        state().under = real_;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    /// The nth read from now (1: the next one) and the count-1 after it fail with rc; count -1:
    /// every read from the nth on. nth 0 lets every read through.
    void failReads(int nth, int count = 1, int rc = SQLITE_IOERR_READ) {
        State& s = state();
        s.seen = 0;
        s.failed = 0;
        s.first = nth;
        s.count = count;
        s.rc = rc;
    }
    /// As failReads, for writes: the nth write from now and the count-1 after it fail with rc
    /// (SQLITE_FULL: the disk is full), writing nothing.
    void failWrites(int nth, int count = 1, int rc = SQLITE_IOERR_WRITE) {
        State& s = state();
        s.writesSeen = 0;
        s.writesFailed = 0;
        s.firstWrite = nth;
        s.writeCount = count;
        s.writeRc = rc;
    }
    /// Writes failed since the last failWrites.
    int writesFailed() const { return state().writesFailed; }
    /// Reads since the last failReads (or since the VFS was made).
    int reads() const { return state().seen; }
    /// Reads failed since then.
    int failed() const { return state().failed; }

  private:
    struct State {
        int seen = 0, failed = 0, first = 0, count = 0, rc = SQLITE_IOERR_READ;
        int writesSeen = 0, writesFailed = 0, firstWrite = 0, writeCount = 0,
            writeRc = SQLITE_IOERR_WRITE;
        sqlite3_vfs* under = nullptr;
    };
    static State& state() {
        static State s;
        return s;
    }
    // Our part of the file object; the real VFS's part follows it.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
        State& s = state();
        const int n = ++s.seen;
        if (s.first > 0 && n >= s.first && (s.count < 0 || n < s.first + s.count)) {
            ++s.failed;
            std::memset(buf, 0, static_cast<size_t>(amount));
            return s.rc;
        }
        return real(f)->pMethods->xRead(real(f), buf, amount, offset);
    }
    static int write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
        State& s = state();
        const int n = ++s.writesSeen;
        if (s.firstWrite > 0 && n >= s.firstWrite &&
            (s.writeCount < 0 || n < s.firstWrite + s.writeCount)) {
            ++s.writesFailed;
            return s.writeRc;
        }
        return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
    }
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** pp) {
        *pp = nullptr; // no mapping: SQLite reads the page instead
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static const sqlite3_io_methods* methods() {
        static const sqlite3_io_methods m = {
            3,
            [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
            read,
            write,
            [](sqlite3_file* f, sqlite3_int64 size) {
                return real(f)->pMethods->xTruncate(real(f), size);
            },
            [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) {
                return real(f)->pMethods->xFileSize(real(f), size);
            },
            [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
            [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
            [](sqlite3_file* f, int* out) {
                return real(f)->pMethods->xCheckReservedLock(real(f), out);
            },
            [](sqlite3_file* f, int op, void* arg) {
                // A mapping size asked for is refused too.
                if (op == SQLITE_FCNTL_MMAP_SIZE) return SQLITE_NOTFOUND;
                return real(f)->pMethods->xFileControl(real(f), op, arg);
            },
            [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
            [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
            [](sqlite3_file* f, int region, int size, int extend, void volatile** pp) {
                return real(f)->pMethods->xShmMap(real(f), region, size, extend, pp);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
            [](sqlite3_file* f, int deleteFlag) {
                return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
            },
            fetch,
            unfetch,
        };
        return &m;
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags,
                    int* outFlags) {
        sqlite3_vfs* under = state().under;
        File* mine = reinterpret_cast<File*>(f);
        mine->real = reinterpret_cast<sqlite3_file*>(mine + 1);
        const int rc = under->xOpen(under, name, mine->real, flags, outFlags);
        // SQLite calls xClose only when pMethods is set, even after a failed open.
        mine->base.pMethods = mine->real->pMethods ? methods() : nullptr;
        return rc;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

} // namespace lvtest
