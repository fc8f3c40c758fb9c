#pragma once
// The database engine's unix file layer calls the system through a table
// of its own; a probe puts its own call in place of one of them for this
// process (headers only; FileFaultProbe.h, PowerCutProbe.h).
//
//   sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
//   EngineCalls::replace(vfs, "write", kept, &myWrite);   // kept: the engine's own

#include <sqlite3.h>

namespace EngineCalls {

// Puts `probe` in place of the call `name`, keeping the engine's own in
// `kept`; true as well when the layer of this build does not use the call.
template <class Call>
bool replace(sqlite3_vfs* vfs, const char* name, Call& kept, Call probe)
{
    auto current = reinterpret_cast<Call>(vfs->xGetSystemCall(vfs, name));
    if (!current)
        return true;
    kept = current;
    return vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(probe)) == SQLITE_OK;
}

} // namespace EngineCalls
