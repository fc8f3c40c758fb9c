#pragma once
// A program stopped in the middle of its writes, as a power cut or a kill
// stops it: the database engine's changes of its files in this process (each
// write, each truncation, each file it deletes: a rollback journal deleted
// is a commit) are counted, and at the change chosen the process ends at once
// (_exit: nothing cleaned up, nothing more written), before that change is
// made. What the engine wrote before stays as the file system holds it. Done
// in the engine's unix file layer (its calls replaced, as FileFaultProbe.h
// does it), so it sees this process's database files only. For a helper
// program a test starts again after the cut; headers only.
//
//   ASSERT_TRUE(PowerCutProbe::install());    // once; counts from here on
//   PowerCutProbe::restart();                 // count the next command's changes
//   PowerCutProbe::cutAt(12);                 // the 12th change from now ends the program
//   ... PowerCutProbe::changes() ...          // the changes counted since restart()

#include "support/EngineCalls.h"

#include <sqlite3.h>

#include <sys/types.h>
#include <unistd.h>

namespace PowerCutProbe {

// The exit code of a program the probe ended.
constexpr int kExitCode = 86;

namespace detail {

using Write = ssize_t (*)(int, const void*, size_t);
using PositionedWrite = ssize_t (*)(int, const void*, size_t, off_t);
using Truncate = int (*)(int, off_t);
using Unlink = int (*)(const char*);

struct Calls {
    Write write = nullptr;
    PositionedWrite pwrite = nullptr;
    PositionedWrite pwrite64 = nullptr;
    Truncate ftruncate = nullptr;
    Unlink unlink = nullptr;
};

inline Calls& original()
{
    static Calls calls;
    return calls;
}

struct Count {
    long changes = 0;   // since restart()
    long cutAt = 0;     // the change that ends the program, counted from cutAt(); 0: none
    long sinceArmed = 0;
};

inline Count& count()
{
    static Count c;
    return c;
}

// Before each change: the program ends here when it is the one chosen.
inline void change()
{
    Count& c = count();
    ++c.changes;
    if (c.cutAt != 0 && ++c.sinceArmed >= c.cutAt)
        ::_exit(kExitCode);
}

inline ssize_t probeWrite(int fd, const void* data, size_t n)
{
    change();
    return original().write(fd, data, n);
}

inline ssize_t probePwrite(int fd, const void* data, size_t n, off_t at)
{
    change();
    return original().pwrite(fd, data, n, at);
}

inline ssize_t probePwrite64(int fd, const void* data, size_t n, off_t at)
{
    change();
    return original().pwrite64(fd, data, n, at);
}

inline int probeFtruncate(int fd, off_t length)
{
    change();
    return original().ftruncate(fd, length);
}

inline int probeUnlink(const char* path)
{
    change();
    return original().unlink(path);
}

} // namespace detail

// Puts the probe's calls in place of the engine's write, truncate and unlink
// calls; false when the engine has no unix file layer to put them into.
inline bool install()
{
    detail::Calls& kept = detail::original();
    if (kept.write)
        return true;
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    if (!vfs || !vfs->xGetSystemCall || !vfs->xSetSystemCall)
        return false;
    return EngineCalls::replace<detail::Write>(vfs, "write", kept.write, &detail::probeWrite) && kept.write &&
           EngineCalls::replace<detail::PositionedWrite>(vfs, "pwrite", kept.pwrite, &detail::probePwrite) &&
           EngineCalls::replace<detail::PositionedWrite>(vfs, "pwrite64", kept.pwrite64, &detail::probePwrite64) &&
           EngineCalls::replace<detail::Truncate>(vfs, "ftruncate", kept.ftruncate, &detail::probeFtruncate) &&
           EngineCalls::replace<detail::Unlink>(vfs, "unlink", kept.unlink, &detail::probeUnlink);
}

// Counts the changes from now on (changes()).
inline void restart()
{
    detail::count().changes = 0;
}

// The `n`th change from now on (1 the next one) ends the program; 0 none.
inline void cutAt(long n)
{
    detail::count().cutAt = n;
    detail::count().sinceArmed = 0;
}

// The changes since restart().
inline long changes()
{
    return detail::count().changes;
}

} // namespace PowerCutProbe
