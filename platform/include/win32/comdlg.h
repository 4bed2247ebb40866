// The common open and save dialogs.
#pragma once

#include "win32/types.h"
#include "win32/user.h"

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};
typedef OPENFILENAMEA OPENFILENAME;
typedef OPENFILENAMEA* LPOPENFILENAMEA;

// The record's length as the program's platform counts it: up to and including lpTemplateName
// with 32-bit pointers.
#define OPENFILENAME_SIZE_VERSION_400A 76

#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_ENABLEHOOK 0x00000020u
#define OFN_ALLOWMULTISELECT 0x00000200u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_EXPLORER 0x00080000u

// An explorer-style dialog with OFN_ENABLEHOOK runs lpfnHook as the procedure of a child
// dialog of its own (no controls, not shown): WM_INITDIALOG carries the caller's record, and
// WM_NOTIFY carries an OFNOTIFYA for each change. The hook may add controls to its parent, the
// file dialog, and ask the parent for the path the user points at with CDM_GETFILEPATH
// (wParam: the buffer's size, lParam: the buffer; the answer is the path's length with its
// NUL, the size needed when the buffer is too small, or a negative number when none).
#define CDN_FIRST (0U - 601U)
#define CDN_SELCHANGE (CDN_FIRST - 0x0001U)
#define CDN_FOLDERCHANGE (CDN_FIRST - 0x0002U)
#define lst1 1007  // the dialog's file list, beside which a hook may lay its own controls
#define CDM_FIRST (0x0400 + 100)
#define CDM_GETFILEPATH (CDM_FIRST + 0x0001)

struct OFNOTIFYA {
  NMHDR hdr;
  LPOPENFILENAMEA lpOFN;
  LPSTR pszFile;
};

BOOL GetOpenFileNameA(LPOPENFILENAMEA record);
BOOL GetSaveFileNameA(LPOPENFILENAMEA record);
DWORD CommDlgExtendedError();
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_DIALOGFAILURE 0xFFFF
#define FNERR_BUFFERTOOSMALL 0x3003
