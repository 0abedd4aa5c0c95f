#include "engine/services/store_snapshot.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace eng::internal {

namespace {

// A file opened read-only through a VFS, so that its locks and its inode's bookkeeping stay
// the VFS's own: closing a plain descriptor would drop this process's locks on the store.
class VfsFile {
  public:
    VfsFile(sqlite3_vfs* vfs, const std::string& path)
        : storage_(static_cast<size_t>(vfs->szOsFile) + 8),
          name_(sqlite3_create_filename(path.c_str(), "", "", 0, nullptr)) {
        file_ = reinterpret_cast<sqlite3_file*>(storage_.data());
        int outFlags = 0;
        rc_ = name_ ? vfs->xOpen(vfs, name_, file_, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB,
                                 &outFlags)
                    : SQLITE_NOMEM;
    }
    ~VfsFile() {
        if (file_->pMethods) file_->pMethods->xClose(file_);
        sqlite3_free_filename(name_);
    }
    VfsFile(const VfsFile&) = delete;
    VfsFile& operator=(const VfsFile&) = delete;

    int openResult() const { return rc_; }

    // Every byte of the file; SQLITE_IOERR_SHORT_READ when the file gave fewer than it holds.
    int readAll(std::vector<unsigned char>& out) {
        sqlite3_int64 size = 0;
        if (const int rc = file_->pMethods->xFileSize(file_, &size); rc != SQLITE_OK) return rc;
        out.resize(static_cast<size_t>(size));
        constexpr sqlite3_int64 kChunk = 1 << 16;
        for (sqlite3_int64 at = 0; at < size; at += kChunk) {
            const int n = static_cast<int>(std::min(kChunk, size - at));
            const int rc = file_->pMethods->xRead(file_, out.data() + at, n, at);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

  private:
    std::vector<unsigned char> storage_; // the VFS's file object lives here
    sqlite3_filename name_;
    sqlite3_file* file_ = nullptr;
    int rc_ = SQLITE_CANTOPEN;
};

uint32_t be32(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}
uint32_t le32(const unsigned char* p) {
    return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | uint32_t{p[0]};
}

// The WAL's running checksum over n bytes (a multiple of 8), in the byte order its magic names.
void walChecksum(bool bigEndian, const unsigned char* data, size_t n, uint32_t& s0, uint32_t& s1) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
        const uint32_t a = bigEndian ? be32(data + i) : le32(data + i);
        const uint32_t b = bigEndian ? be32(data + i + 4) : le32(data + i + 4);
        s0 += a + s1;
        s1 += b + s0;
    }
}

constexpr size_t kWalHeader = 32;
constexpr size_t kFrameHeader = 24;

// Folds the WAL's committed frames into image; the number of frames applied. A WAL whose header
// does not check out, or that belongs to another page size, holds nothing committed.
int applyWal(const std::vector<unsigned char>& wal, std::vector<unsigned char>& image) {
    if (wal.size() < kWalHeader) return 0;
    const uint32_t magic = be32(wal.data());
    if ((magic & 0xFFFFFFFEu) != 0x377F0682u) return 0;
    const bool bigEndian = (magic & 1) != 0;
    const uint32_t pageSize = be32(wal.data() + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return 0;
    uint32_t s0 = 0, s1 = 0;
    walChecksum(bigEndian, wal.data(), 24, s0, s1);
    if (s0 != be32(wal.data() + 24) || s1 != be32(wal.data() + 28)) return 0;
    if (image.size() >= 100) {
        uint32_t mainPage = uint32_t{image[16]} << 8 | image[17];
        if (mainPage == 1) mainPage = 65536;
        if (mainPage != pageSize) return 0;
    }
    const unsigned char* salts = wal.data() + 16;

    // Frames up to the last commit whose checksum chain holds; a torn tail is never committed.
    size_t committedEnd = 0;
    uint32_t committedPages = 0;
    const size_t frameSize = kFrameHeader + pageSize;
    for (size_t at = kWalHeader; at + frameSize <= wal.size(); at += frameSize) {
        const unsigned char* frame = wal.data() + at;
        if (std::memcmp(frame + 8, salts, 8) != 0) break;
        walChecksum(bigEndian, frame, 8, s0, s1);
        walChecksum(bigEndian, frame + kFrameHeader, pageSize, s0, s1);
        if (s0 != be32(frame + 16) || s1 != be32(frame + 20)) break;
        if (const uint32_t pages = be32(frame + 4); pages != 0) {
            committedEnd = at + frameSize;
            committedPages = pages;
        }
    }
    int applied = 0;
    for (size_t at = kWalHeader; at < committedEnd; at += frameSize) {
        const uint32_t page = be32(wal.data() + at);
        if (page == 0) continue;
        const size_t offset = size_t{page - 1} * pageSize;
        if (image.size() < offset + pageSize) image.resize(offset + pageSize);
        std::memcpy(image.data() + offset, wal.data() + at + kFrameHeader, pageSize);
        ++applied;
    }
    if (committedEnd > 0) image.resize(size_t{committedPages} * pageSize);
    return applied;
}

} // namespace

StoreImage readStoreImage(const std::string& file, sqlite3_vfs* vfs) {
    StoreImage out;
    if (!vfs) vfs = sqlite3_vfs_find(nullptr);
    const auto readOne = [&](const std::string& path, std::vector<unsigned char>& bytes,
                             bool mayBeAbsent) {
        VfsFile f(vfs, path);
        if (f.openResult() != SQLITE_OK) {
            int exists = 0;
            if (mayBeAbsent &&
                vfs->xAccess(vfs, path.c_str(), SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK &&
                !exists)
                return true;
            out.problem =
                "cannot open " + path + " for reading (" + sqlite3_errstr(f.openResult()) + ")";
            return false;
        }
        const int rc = f.readAll(bytes);
        if (rc == SQLITE_OK) return true;
        out.problem = rc == SQLITE_IOERR_SHORT_READ
                          ? "reading " + path + " came up short"
                          : "reading " + path + " failed (" + sqlite3_errstr(rc) + ")";
        return false;
    };
    std::vector<unsigned char> wal;
    if (!readOne(file, out.bytes, false) || !readOne(file + "-wal", wal, true)) return out;
    applyWal(wal, out.bytes);
    // The image is read as a rollback-journal database: memory has no WAL of its own.
    if (out.bytes.size() >= 100 && out.bytes[18] == 2) out.bytes[18] = out.bytes[19] = 1;
    out.outcome = StoreImage::Read;
    return out;
}

} // namespace eng::internal
