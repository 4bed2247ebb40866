// Host errors in the platform's terms.
#pragma once

#include "win32/kernel.h"

namespace brisvo::kernel {

// The platform's error code for a host errno value.
DWORD ErrorFromErrno(int error);

// Sets the calling thread's last error from a host errno value, and returns FALSE so
// that a failing call can end with `return FailWithErrno(errno);`.
BOOL FailWithErrno(int error);

// Sets the calling thread's last error, and returns FALSE.
BOOL Fail(DWORD error);

}  // namespace brisvo::kernel
