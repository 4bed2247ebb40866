// What the file calls share: paths, folder syncing, and opening with a chosen mode.
#pragma once

#include <sys/types.h>

#include <string>

#include "kernel/open_files.h"
#include "win32/kernel.h"

namespace brisvo::kernel {

// A missing file gives "file not found"; a missing folder on the way, "path not found".
DWORD NotFoundError(const char* path);
// The platform's error for a failed open of `path`.
DWORD OpenError(const char* path, int error);

int OpenRetrying(const char* path, int flags, mode_t mode);

// The folder part of `path`: "." for a bare name, "/" for a name at the root.
std::string FolderOf(const char* path);

// After a rename, the folder's entry is what must reach the disk.
BOOL SyncFolderOf(const char* path);

// Whether `path` may be removed or replaced: not while open here without delete sharing.
// Returns FALSE with the last error set when it may not; `exists` tells whether it is there.
// Expects the open files' mutex held.
BOOL MayRemove(const OpenFiles& files, const char* path, bool& exists);

// CreateFileA, with the permissions (before the umask) that a created file gets.
HANDLE CreateFileWithMode(LPCSTR path, DWORD access, DWORD shareMode, DWORD disposition, DWORD flags, mode_t mode);

}  // namespace brisvo::kernel
