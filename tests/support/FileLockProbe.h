#pragma once
// The file-lock calls the database engine makes, counted: every fcntl() of
// SQLite's unix file layer that takes, drops or asks about a lock on a
// database or journal file (F_SETLK, F_SETLKW, F_GETLK and their
// open-file-description forms). Each one is a round trip to the file server
// on a network drive. For the tests and benchmarks of the database's reads
// only, so the program's headers do not offer it. Headers only: the
// benchmarks build without the tests.
//
//   FileLockProbe::install();        // once, before the connection opens
//   const quint64 before = FileLockProbe::calls();
//   brivexSchema().upgrade(db);
//   const quint64 made = FileLockProbe::calls() - before;
//
// A lag per call (FileLockProbe::setLag) stands in for the round trip of a
// network drive in a benchmark; tests leave it at zero.

#include <QtGlobal>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <thread>

#include <fcntl.h>

namespace FileLockProbe {

namespace detail {

using Fcntl = int (*)(int, int, ...);

inline Fcntl& original()
{
    static Fcntl f = nullptr;
    return f;
}

inline std::atomic<quint64>& counter()
{
    static std::atomic<quint64> c{0};
    return c;
}

inline std::atomic<long long>& lagMicros()
{
    static std::atomic<long long> lag{0};
    return lag;
}

inline bool isLockCommand(int cmd)
{
    switch (cmd) {
    case F_SETLK:
    case F_SETLKW:
    case F_GETLK:
#ifdef F_OFD_SETLK
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
    case F_OFD_GETLK:
#endif
        return true;
    default:
        return false;
    }
}

// The engine calls fcntl with a lock description for a lock command and
// with a whole number (or nothing) for the rest.
inline int countingFcntl(int fd, int cmd, ...)
{
    va_list args;
    va_start(args, cmd);
    int rc;
    if (isLockCommand(cmd)) {
        void* description = va_arg(args, void*);
        counter().fetch_add(1, std::memory_order_relaxed);
        if (const long long lag = lagMicros().load(std::memory_order_relaxed))
            std::this_thread::sleep_for(std::chrono::microseconds(lag));
        rc = original()(fd, cmd, description);
    } else {
        const long value = va_arg(args, long);
        rc = original()(fd, cmd, value);
    }
    va_end(args);
    return rc;
}

} // namespace detail

// Puts the counting call in place of fcntl in the engine's unix file layer;
// false when the engine has no such layer. Connections opened before keep
// counting too (the layer looks the call up each time).
inline bool install()
{
    if (detail::original())
        return true;
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    if (!vfs || !vfs->xGetSystemCall || !vfs->xSetSystemCall)
        return false;
    auto current = reinterpret_cast<detail::Fcntl>(vfs->xGetSystemCall(vfs, "fcntl"));
    if (!current)
        return false;
    detail::original() = current;
    if (vfs->xSetSystemCall(vfs, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(&detail::countingFcntl)) !=
        SQLITE_OK) {
        detail::original() = nullptr;
        return false;
    }
    return true;
}

// Lock calls made since install().
inline quint64 calls()
{
    return detail::counter().load(std::memory_order_relaxed);
}

// A wait added to every lock call (zero: none).
inline void setLag(std::chrono::microseconds lag)
{
    detail::lagMicros().store(lag.count(), std::memory_order_relaxed);
}

} // namespace FileLockProbe
