#pragma once
// A folder whose files the database engine meets as a file server with a
// fault would hand them over: a full disk (a write that would make a file
// longer fails with ENOSPC; writes within it go through), or modes that hold
// for every user (opening for writing a file its owner may not write, or
// making a file in a folder he may not write, fails with EACCES, as it does
// for any user but root: a test run as root would otherwise write a file
// whose modes say read-only). Done in the engine's unix file layer (its
// open and write calls replaced), so it touches the engine's files in this
// process only, and nothing outside the folder. For the tests of a database
// file that cannot be written, so the program's headers do not offer it.
// Headers only.
//
//   ASSERT_TRUE(FileFaultProbe::install());    // once; passes everything on
//   FileFaultProbe::set(folder, FileFaultProbe::Fault::DiskFull);
//   ...
//   FileFaultProbe::clear();

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include "support/EngineCalls.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace FileFaultProbe {

enum class Fault {
    None,
    DiskFull,   // no room left: a write that makes a file longer fails
    ModesKept,  // the files' and the folder's modes hold for root too
};

namespace detail {

using Open = int (*)(const char*, int, int);
using Write = ssize_t (*)(int, const void*, size_t);
using PositionedWrite = ssize_t (*)(int, const void*, size_t, off_t);

struct Calls {
    Open open = nullptr;
    Write write = nullptr;
    PositionedWrite pwrite = nullptr;
    PositionedWrite pwrite64 = nullptr;
};

inline Calls& original()
{
    static Calls calls;
    return calls;
}

struct Where {
    std::string folder;     // canonical, without a trailing "/"
    Fault fault = Fault::None;
};

inline Where& where()
{
    static Where w;
    return w;
}

inline std::string canonical(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

inline bool inFolder(const std::string& canonicalPath)
{
    const std::string& folder = where().folder;
    return !folder.empty() && !canonicalPath.empty() &&
           (canonicalPath == folder ||
            (canonicalPath.size() > folder.size() && canonicalPath.compare(0, folder.size(), folder) == 0 &&
             canonicalPath[folder.size()] == '/'));
}

inline std::string folderOf(const char* path)
{
    const std::string p(path);
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : p.substr(0, slash);
}

inline bool openRefused(const char* path, int flags)
{
    if (where().fault != Fault::ModesKept)
        return false;
    const std::string folder = canonical(folderOf(path));
    if (!inFolder(folder))
        return false;
    struct stat file;
    if (::stat(path, &file) == 0)
        return (flags & O_ACCMODE) != O_RDONLY && !(file.st_mode & S_IWUSR);
    struct stat dir;
    return (flags & O_CREAT) && ::stat(folder.c_str(), &dir) == 0 && !(dir.st_mode & S_IWUSR);
}

inline bool writeRefused(int fd, off_t offset, size_t count)
{
    if (where().fault != Fault::DiskFull)
        return false;
    struct stat file;
    if (::fstat(fd, &file) != 0 || off_t(offset + off_t(count)) <= file.st_size)
        return false;
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    if (n <= 0)
        return false;
    path[n] = '\0';
    return inFolder(path);
}

inline int probeOpen(const char* path, int flags, int mode)
{
    if (openRefused(path, flags)) {
        errno = EACCES;
        return -1;
    }
    return original().open(path, flags, mode);
}

inline ssize_t probeWrite(int fd, const void* data, size_t count)
{
    if (writeRefused(fd, ::lseek(fd, 0, SEEK_CUR), count)) {
        errno = ENOSPC;
        return -1;
    }
    return original().write(fd, data, count);
}

inline ssize_t probePwrite(int fd, const void* data, size_t count, off_t offset)
{
    if (writeRefused(fd, offset, count)) {
        errno = ENOSPC;
        return -1;
    }
    return original().pwrite(fd, data, count, offset);
}

inline ssize_t probePwrite64(int fd, const void* data, size_t count, off_t offset)
{
    if (writeRefused(fd, offset, count)) {
        errno = ENOSPC;
        return -1;
    }
    return original().pwrite64(fd, data, count, offset);
}

} // namespace detail

// Puts the probe's calls in place of the engine's open and write calls;
// false when the engine has no unix file layer to put them into. Until
// set() names a folder they pass everything on.
inline bool install()
{
    detail::Calls& kept = detail::original();
    if (kept.open)
        return true;
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    if (!vfs || !vfs->xGetSystemCall || !vfs->xSetSystemCall)
        return false;
    return EngineCalls::replace<detail::Open>(vfs, "open", kept.open, &detail::probeOpen) && kept.open &&
           EngineCalls::replace<detail::Write>(vfs, "write", kept.write, &detail::probeWrite) &&
           EngineCalls::replace<detail::PositionedWrite>(vfs, "pwrite", kept.pwrite, &detail::probePwrite) &&
           EngineCalls::replace<detail::PositionedWrite>(vfs, "pwrite64", kept.pwrite64, &detail::probePwrite64);
}

// The fault of the files in `hostFolder` and below from now on.
inline void set(const QString& hostFolder, Fault fault)
{
    detail::where().folder = detail::canonical(QFileInfo(hostFolder).absoluteFilePath().toStdString());
    detail::where().fault = fault;
}

// Every file as it is.
inline void clear()
{
    detail::where() = {};
}

} // namespace FileFaultProbe
