// Kernel calls: files on the host's own paths, heap blocks, the clock.
#pragma once

#include "win32/types.h"

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
// Each write's whole pages start on their way to the disk as the write returns, so that a
// FlushFileBuffers after a long series of writes waits only for the last of them.
#define FILE_FLAG_WRITE_THROUGH 0x80000000u

#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_SHARING_VIOLATION 32
#define ERROR_DISK_FULL 112
#define ERROR_INVALID_PARAMETER 87
#define ERROR_FILE_EXISTS 80
#define ERROR_ALREADY_EXISTS 183
#define ERROR_WRITE_FAULT 29
#define ERROR_READ_FAULT 30
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_NOT_SAME_DEVICE 17
#define ERROR_GEN_FAILURE 31
#define ERROR_FILENAME_EXCED_RANGE 206

#define LMEM_FIXED 0x0000u
#define LMEM_ZEROINIT 0x0040u
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define GMEM_FIXED 0x0000u
#define GMEM_ZEROINIT 0x0040u
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

struct SECURITY_ATTRIBUTES;
struct OVERLAPPED;

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, SECURITY_ATTRIBUTES* security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD countRead, OVERLAPPED* overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD countWritten, OVERLAPPED* overlapped);
BOOL FlushFileBuffers(HANDLE file);
BOOL CloseHandle(HANDLE handle);
BOOL DeleteFileA(LPCSTR path);
// A new, empty file opened for reading and writing, made to take the place of `target`
// through MoveFileReplaceA once it is complete. It lies in the folder of the file that
// `target` names (through symbolic links) under a short name of its own, so a target name
// of any valid length can have one; its path goes to `sidePath` (`sidePathSize` bytes).
// Refused with ERROR_ACCESS_DENIED when the target is there and the caller may not write it.
HANDLE CreateSideFileA(LPCSTR target, LPSTR sidePath, DWORD sidePathSize);
// Puts the contents of `source` at `target` and removes `source`. The file that `target`
// names through symbolic links is the one replaced, and it keeps its mode, owner and group.
// Usually one rename; a file with other names, or one whose owner or group the caller may
// not give, is written in place instead (after the new contents are complete in `source`)
// so that it keeps them. A file the caller may not write is refused (ERROR_ACCESS_DENIED).
BOOL MoveFileReplaceA(LPCSTR source, LPCSTR target);
DWORD GetLastError();
void SetLastError(DWORD error);

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
HLOCAL LocalFree(HLOCAL block);
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL GlobalFree(HGLOBAL block);

void Sleep(DWORD milliseconds);
DWORD GetTickCount();
