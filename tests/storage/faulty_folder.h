// A folder whose files SQLite sees through a disk that fails the way a real one does: a read-only
// file system (open for writing fails with EROFS), a database file whose permission bits forbid
// writing while the folder allows it (EACCES, what chmod does to anyone but root), a full disk
// (every write fails with ENOSPC), or an unreadable one (every open fails with EIO). It is done
// through the system calls of SQLite's own unix file layer, which exist for exactly this; only files
// under the folder are touched, and the healthy disk comes back when the fault is cleared or the
// object goes.
#pragma once
#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdarg>
#include <ostream>
#include <set>
#include <string>

namespace kz_test {

enum class DiskFault { none, readOnly, readOnlyFile, full, unreadable };

struct NamedFault {  // a case of the disk-fault tables
    const char* name;
    DiskFault fault;
};
inline void PrintTo(const NamedFault& fault, std::ostream* out) {
    *out << fault.name;
}
// The faults a store must live through while it is open: every table of fault tests runs them all.
inline const NamedFault writeFaults[] = {
    {"readOnly", DiskFault::readOnly}, {"readOnlyFile", DiskFault::readOnlyFile}, {"full", DiskFault::full}};

class FaultyFolder {
  public:
    explicit FaultyFolder(std::string folder) {
        state().folder = std::move(folder);
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        auto& s = state();
        s.open = reinterpret_cast<OpenFn>(vfs->xGetSystemCall(vfs, "open"));
        s.close = reinterpret_cast<CloseFn>(vfs->xGetSystemCall(vfs, "close"));
        s.write = reinterpret_cast<WriteFn>(vfs->xGetSystemCall(vfs, "write"));
        s.pwrite = reinterpret_cast<PwriteFn>(vfs->xGetSystemCall(vfs, "pwrite"));
        s.pwrite64 = reinterpret_cast<PwriteFn>(vfs->xGetSystemCall(vfs, "pwrite64"));
        s.fallocate = reinterpret_cast<FallocateFn>(vfs->xGetSystemCall(vfs, "fallocate"));
        vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&fakeOpen));
        vfs->xSetSystemCall(vfs, "close", reinterpret_cast<sqlite3_syscall_ptr>(&fakeClose));
        vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(&fakeWrite));
        if (s.pwrite) vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&fakePwrite));
        if (s.pwrite64)
            vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&fakePwrite64));
        if (s.fallocate)
            vfs->xSetSystemCall(vfs, "fallocate", reinterpret_cast<sqlite3_syscall_ptr>(&fakeFallocate));
    }
    ~FaultyFolder() {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        for (const char* name : {"open", "close", "write", "pwrite", "pwrite64", "fallocate"})
            vfs->xSetSystemCall(vfs, name, nullptr);  // back to the real calls
        state() = State{};
    }
    FaultyFolder(const FaultyFolder&) = delete;
    FaultyFolder& operator=(const FaultyFolder&) = delete;

    void set(DiskFault fault) { state().fault = fault; }  // from the next system call on
    int refusedCalls() const { return state().refused; }  // calls failed so far

  private:
    using OpenFn = int (*)(const char*, int, ...);
    using CloseFn = int (*)(int);
    using WriteFn = ssize_t (*)(int, const void*, size_t);
    using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
    using FallocateFn = int (*)(int, off_t, off_t);

    struct State {
        std::string folder;
        DiskFault fault = DiskFault::none;
        std::set<int> fds;  // descriptors of files under the folder
        int refused = 0;
        OpenFn open = nullptr;
        CloseFn close = nullptr;
        WriteFn write = nullptr;
        PwriteFn pwrite = nullptr, pwrite64 = nullptr;
        FallocateFn fallocate = nullptr;
    };
    static State& state() {
        static State s;
        return s;
    }
    static bool inFolder(const char* path) {
        const std::string& folder = state().folder;
        return std::string(path).compare(0, folder.size(), folder) == 0;
    }
    static bool isJournal(const char* path) {
        const std::string name(path);
        for (const std::string suffix : {"-wal", "-shm", "-journal"})
            if (name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        return false;
    }
    static int refuse(int error) {
        ++state().refused;
        errno = error;
        return -1;
    }
    static bool writeRefused(int fd) { return state().fault == DiskFault::full && state().fds.count(fd) > 0; }

    static int fakeOpen(const char* path, int flags, ...) {
        va_list args;
        va_start(args, flags);
        const int mode = va_arg(args, int);
        va_end(args);
        auto& s = state();
        if (inFolder(path)) {
            if (s.fault == DiskFault::unreadable) return refuse(EIO);
            const bool writing = flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC);
            if (s.fault == DiskFault::readOnly && writing) return refuse(EROFS);
            if (s.fault == DiskFault::readOnlyFile && writing && !isJournal(path)) return refuse(EACCES);
        }
        const int fd = s.open(path, flags, mode);
        if (fd >= 0 && inFolder(path)) s.fds.insert(fd);
        return fd;
    }
    static int fakeClose(int fd) {
        state().fds.erase(fd);
        return state().close(fd);
    }
    static ssize_t fakeWrite(int fd, const void* data, size_t size) {
        return writeRefused(fd) ? refuse(ENOSPC) : state().write(fd, data, size);
    }
    static ssize_t fakePwrite(int fd, const void* data, size_t size, off_t at) {
        return writeRefused(fd) ? refuse(ENOSPC) : state().pwrite(fd, data, size, at);
    }
    static ssize_t fakePwrite64(int fd, const void* data, size_t size, off_t at) {
        return writeRefused(fd) ? refuse(ENOSPC) : state().pwrite64(fd, data, size, at);
    }
    static int fakeFallocate(int fd, off_t at, off_t size) {
        return writeRefused(fd) ? refuse(ENOSPC) : state().fallocate(fd, at, size);
    }
};

}  // namespace kz_test
