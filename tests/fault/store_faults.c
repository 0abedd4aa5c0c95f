// Preloaded into the game by tests/fault/store_fault_loop.sh: meets the settings store with a
// kill -9 at its nth write, or with a full disk, without changing the game.
//   LV_FAULT_DIR      the data folder; only files under it are touched
//   LV_FAULT_KILL_AT  n > 0: the process is killed just before the nth write to the store
//   LV_FAULT_FULL     1: every write that would put bytes into a file under the folder fails
//                     with ENOSPC, as on a full disk
//   LV_FAULT_COUNT    a file that gets the number of store writes made, at exit
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static long writes;

static int underFolder(int fd, int* isStore) {
    const char* dir = getenv("LV_FAULT_DIR");
    if (!dir || !*dir) return 0;
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return 0;
    path[n] = 0;
    if (strncmp(path, dir, strlen(dir)) != 0) return 0;
    *isStore = strstr(path, "settings.db") != NULL;
    return 1;
}

// 0: go on with the call; -1: it fails with ENOSPC.
static int fault(int fd, int grows) {
    int isStore = 0;
    if (!underFolder(fd, &isStore)) return 0;
    if (isStore) {
        ++writes;
        const char* at = getenv("LV_FAULT_KILL_AT");
        if (at && atol(at) > 0 && writes >= atol(at)) kill(getpid(), SIGKILL);
    }
    const char* full = getenv("LV_FAULT_FULL");
    if (grows && full && strcmp(full, "1") == 0) {
        errno = ENOSPC;
        return -1;
    }
    return 0;
}

#define NEXT(name)                                                                                 \
    static __typeof__(name)* real_##name;                                                          \
    if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

ssize_t write(int fd, const void* buf, size_t count) {
    NEXT(write);
    if (count > 0 && fault(fd, 1) < 0) return -1;
    return real_write(fd, buf, count);
}
ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    NEXT(pwrite);
    if (count > 0 && fault(fd, 1) < 0) return -1;
    return real_pwrite(fd, buf, count, offset);
}
ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    NEXT(pwrite64);
    if (count > 0 && fault(fd, 1) < 0) return -1;
    return real_pwrite64(fd, buf, count, offset);
}
ssize_t writev(int fd, const struct iovec* iov, int n) {
    NEXT(writev);
    if (n > 0 && fault(fd, 1) < 0) return -1;
    return real_writev(fd, iov, n);
}
// Growing a file takes space; shrinking it does not.
static int grows(int fd, off64_t length) {
    struct stat st;
    return fstat(fd, &st) != 0 || length > st.st_size;
}
int ftruncate(int fd, off_t length) {
    NEXT(ftruncate);
    if (fault(fd, grows(fd, length)) < 0) return -1;
    return real_ftruncate(fd, length);
}
int ftruncate64(int fd, off64_t length) {
    NEXT(ftruncate64);
    if (fault(fd, grows(fd, length)) < 0) return -1;
    return real_ftruncate64(fd, length);
}
int fallocate(int fd, int mode, off_t offset, off_t len) {
    NEXT(fallocate);
    if (fault(fd, 1) < 0) return -1;
    return real_fallocate(fd, mode, offset, len);
}
int posix_fallocate(int fd, off_t offset, off_t len) {
    NEXT(posix_fallocate);
    int isStore = 0;
    if (underFolder(fd, &isStore) && getenv("LV_FAULT_FULL") &&
        strcmp(getenv("LV_FAULT_FULL"), "1") == 0)
        return ENOSPC;
    return real_posix_fallocate(fd, offset, len);
}

__attribute__((destructor)) static void report(void) {
    const char* to = getenv("LV_FAULT_COUNT");
    if (!to || !*to) return;
    FILE* f = fopen(to, "w");
    if (!f) return;
    fprintf(f, "%ld\n", writes);
    fclose(f);
}
