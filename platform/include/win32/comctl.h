// Common controls: the toolbar with its tooltips, and the status bar.
#pragma once

#include "win32/types.h"
#include "win32/user.h"

// One toolbar entry. Records are read as elements of a TBBUTTON array; the record size
// passed to CreateToolbarEx only has to cover the fields read (iBitmap to fsStyle), so
// both the classic 20-byte figure and sizeof(TBBUTTON) are accepted.
struct TBBUTTON {
  int iBitmap;    // image index; for a separator, its width (0: the default 8 pixels)
  int idCommand;  // sent in WM_COMMAND; 0 for separators
  BYTE fsState;   // TBSTATE_...
  BYTE fsStyle;   // TBSTYLE_BUTTON or TBSTYLE_SEP
  BYTE bReserved[2];
  DWORD_PTR dwData;
  INT_PTR iString;
};
typedef TBBUTTON* LPTBBUTTON;
typedef const TBBUTTON* LPCTBBUTTON;

struct NMTTDISPINFOA {
  NMHDR hdr;
  LPSTR lpszText;   // the text to show: a string, or MAKEINTRESOURCEA(id) of a string in hinst
  char szText[80];  // or the text itself, when lpszText is left pointing here
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
typedef NMTTDISPINFOA* LPNMTTDISPINFOA;

// Button states and styles
#define TBSTATE_ENABLED 0x04
#define TBSTYLE_BUTTON 0x00
#define TBSTYLE_SEP 0x01
#define TBSTYLE_TOOLTIPS 0x0100u

// Toolbar messages
#define TB_ENABLEBUTTON (WM_USER + 1)      // wParam command, lParam 1 on / 0 off; TRUE when found
#define TB_ISBUTTONENABLED (WM_USER + 9)   // wParam command; nonzero when enabled
#define TB_BUTTONCOUNT (WM_USER + 24)      // number of entries, separators included
#define TB_GETITEMRECT (WM_USER + 29)      // wParam entry index, lParam RECT* (toolbar client)

// Tooltip notification (WM_NOTIFY to the toolbar's parent; idFrom = the button's command).
// Notification codes are UINT (NMHDR::code): -520 kept as its unsigned bits.
#define TTN_FIRST (0U - 520U)
#define TTN_NEEDTEXTA (TTN_FIRST - 0)
#define TTN_GETDISPINFOA TTN_NEEDTEXTA

// Status bar
#define SBARS_SIZEGRIP 0x0100u

// Registers the toolbar, tooltip and status bar classes (the creation calls do it too).
void InitCommonControls();

// A toolbar along the top of `parent`: `buttonCount` entries from `buttons`, pictures cut
// from the bitmap resource `bitmapId` of `bitmapInstance` (or, with a null instance,
// from the bitmap handle `bitmapId`), `bitmapWidth` pixels apart. Null on failure.
HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmapCount, HINSTANCE bitmapInstance,
                     UINT_PTR bitmapId, const TBBUTTON* buttons, int buttonCount, int buttonWidth,
                     int buttonHeight, int bitmapWidth, int bitmapHeight, UINT recordSize);

// A single-part status bar along the bottom of `parent`, showing `text`.
HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id);
