// The program's resources, as C++ tables, and the module that holds them.
// A module is registered once; the instance handle it gets names it in every Load... call.
#pragma once

#include <cstddef>

#include "win32/types.h"
#include "win32/user.h"

struct MENU_TEMPLATE_ITEM {
  LPCSTR text;                         // null for a separator
  UINT id;                             // command id; 0 for popups and separators
  UINT flags;                          // MF_POPUP, MF_SEPARATOR, MF_GRAYED
  const MENU_TEMPLATE_ITEM* children;  // popups only
  std::size_t childCount;
};

struct MENU_RESOURCE {
  int id;
  const MENU_TEMPLATE_ITEM* items;
  std::size_t count;
};

// Entries as the accelerator resource holds them; the last carries the end mark 0x80.
struct ACCELERATOR_RESOURCE {
  int id;
  const ACCEL* entries;
  std::size_t count;
};

// One control of a dialog template. Rectangles are in dialog units.
struct DIALOG_ITEM_TEMPLATE {
  int id;
  LPCSTR className;  // "BUTTON", "STATIC", "SCROLLBAR", "EDIT", "LISTBOX", "COMBOBOX", or a registered class
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;
  LPCSTR text;
  int imageId;  // SS_BITMAP statics: the bitmap resource shown
};

struct DIALOG_TEMPLATE {
  int id;
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;
  LPCSTR caption;
  LPCSTR fontName;
  WORD pointSize;
  const DIALOG_ITEM_TEMPLATE* items;
  std::size_t count;
};

struct STRING_RESOURCE {
  UINT id;
  LPCSTR text;
};

// A picture resource: the bytes of a BMP file.
struct BITMAP_RESOURCE {
  int id;
  const BYTE* data;
  std::size_t size;
};

struct RESOURCE_MODULE {
  const MENU_RESOURCE* menus;
  std::size_t menuCount;
  const ACCELERATOR_RESOURCE* accelerators;
  std::size_t acceleratorCount;
  const DIALOG_TEMPLATE* dialogs;
  std::size_t dialogCount;
  const STRING_RESOURCE* strings;
  std::size_t stringCount;
  const BITMAP_RESOURCE* bitmaps;  // toolbar strips, dialog pictures
  std::size_t bitmapCount;
  const BITMAP_RESOURCE* icons;    // icons, kept as BMP pictures
  std::size_t iconCount;
};

// Registers `module` (not copied: it must outlive its use) and returns its instance handle.
HINSTANCE RegisterResourceModule(const RESOURCE_MODULE* module);

// Name lookup the Load... calls share: a resource named by number (MAKEINTRESOURCEA).
const DIALOG_TEMPLATE* FindDialogTemplate(HINSTANCE instance, LPCSTR name);
const BITMAP_RESOURCE* FindBitmapResource(HINSTANCE instance, LPCSTR name);
