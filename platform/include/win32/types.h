// Basic types, handles and records of the platform API, as the program names them.
#pragma once

#include <cstddef>
#include <cstdint>

// BOOL is an int, so any nonzero value means true; test against FALSE rather than comparing with
// TRUE.
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
// DWORD and LONG are fixed at 32 bits whatever the host's width of long, which keeps the record
// sizes asserted in gdi.h.
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef unsigned int UINT;
typedef int INT;
typedef char CHAR;
typedef short SHORT;
typedef unsigned short USHORT;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t INT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t DWORD_PTR;
// WPARAM and LPARAM are pointer-sized, so a pointer passed in a message comes back intact.
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef DWORD COLORREF;
typedef WORD ATOM;
typedef std::size_t SIZE_T;

typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef int* LPINT;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define WINAPI
#define CALLBACK
#define APIENTRY

// Handles are opaque: each names an entry of one of the platform's handle tables.
#define BRISVO_DECLARE_HANDLE(name) \
  struct name##__;                  \
  typedef struct name##__* name
// HANDLE and HGDIOBJ are plain void*, so every typed handle converts to them implicitly. The typed
// handles below are distinct struct pointers and do not convert into one another.
typedef void* HANDLE;
typedef void* HGDIOBJ;
BRISVO_DECLARE_HANDLE(HINSTANCE);
BRISVO_DECLARE_HANDLE(HWND);
BRISVO_DECLARE_HANDLE(HDC);
BRISVO_DECLARE_HANDLE(HBITMAP);
BRISVO_DECLARE_HANDLE(HBRUSH);
BRISVO_DECLARE_HANDLE(HPEN);
BRISVO_DECLARE_HANDLE(HRGN);
BRISVO_DECLARE_HANDLE(HFONT);
BRISVO_DECLARE_HANDLE(HMENU);
BRISVO_DECLARE_HANDLE(HACCEL);
BRISVO_DECLARE_HANDLE(HICON);
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef HANDLE HLOCAL;
typedef HANDLE HGLOBAL;

// Worked example: MAKELONG(0x5678, 0x1234) is 0x12345678, and LOWORD and HIWORD split it back into
// its halves. Each half is masked first, so MAKELONG(-1, 0) gives 0xFFFF, not -1.
#define MAKEWORD(lo, hi) ((WORD)(((BYTE)((lo) & 0xff)) | ((WORD)((BYTE)((hi) & 0xff))) << 8))
#define MAKELONG(lo, hi) ((LONG)(((WORD)((lo) & 0xffff)) | ((DWORD)((WORD)((hi) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define MAKEWPARAM(lo, hi) ((WPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
// MAKEINTRESOURCEA keeps only the low 16 bits, so 70000 becomes 4464. IS_INTRESOURCE is true for
// any value below 65536, which is how a numeric name is told from a string pointer.
#define MAKEINTRESOURCEA(i) ((LPSTR)((UINT_PTR)((WORD)(i))))
#define IS_INTRESOURCE(p) ((((UINT_PTR)(p)) >> 16) == 0)

// Red is the low byte: RGB(0x12, 0x34, 0x56) is 0x00563412, and GetRValue, GetGValue and GetBValue
// read the bytes back.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) (LOBYTE(c))
#define GetGValue(c) (LOBYTE(((WORD)(c)) >> 8))
#define GetBValue(c) (LOBYTE((c) >> 16))

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINT {
  LONG x;
  LONG y;
};
typedef POINT* LPPOINT;

struct SIZE {
  LONG cx;
  LONG cy;
};
typedef SIZE* LPSIZE;
