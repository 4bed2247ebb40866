// The shell's "open" operation: hands a document to the desktop's opener.
#pragma once

#include "win32/types.h"

// Results at or below 32 are errors.
#define SE_ERR_FNF 2        // the file does not exist (or no file was named)
#define SE_ERR_NOASSOC 31   // the operation is not supported, or no opener could be started

// Opens `file` ("open", or a null operation, only) and returns without waiting for it.
// A path in the Windows form (drive letter, colon, backslash) names a help document:
// only its file name is kept, looked up in the help folder next to the program
// (`help/` beside the binary in the build tree, `../share/brisvo-viewer/` installed).
// Other paths are the host's own. Parameters, directory (except to resolve a relative
// path) and show mode do not apply to a document. Returns a value above 32 on success.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show);
