// The last error of each thread, and how host errors map onto it.
#include <cerrno>

#include "kernel/host_error.h"

namespace brisvo::kernel {
namespace {

// Each thread has its own value, so a failure on one thread never overwrites another's; each
// thread starts at ERROR_SUCCESS.
thread_local DWORD lastError = ERROR_SUCCESS;

}  // namespace

// Any errno without a case here, EIO among them, becomes ERROR_GEN_FAILURE; callers that want a
// read or write fault test for EIO before calling.
DWORD ErrorFromErrno(int error) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EINVAL:
    case EFAULT: return ERROR_INVALID_PARAMETER;
    case EBUSY: return ERROR_SHARING_VIOLATION;
    default: return ERROR_GEN_FAILURE;
  }
}

BOOL FailWithErrno(int error) { return Fail(ErrorFromErrno(error)); }

BOOL Fail(DWORD error) {
  lastError = error;
  return FALSE;
}

}  // namespace brisvo::kernel

// Nothing here clears the value on success, so a call that must report success, as
// CreateFileWithMode does, sets ERROR_SUCCESS itself.
DWORD GetLastError() { return brisvo::kernel::lastError; }
void SetLastError(DWORD error) { brisvo::kernel::lastError = error; }
